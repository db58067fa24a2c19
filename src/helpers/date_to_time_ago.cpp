#include "helpers/date_to_time_ago.h"

#include "helpers/time_functions.h"

#include <cmath>

namespace {

QString count(double n, const char* unit) { return QString::number(std::llround(n)) + QLatin1String(unit); }

QString message(double s) {
  const double m = s / 60, h = m / 60, d = h / 24;
  if (s < 45) return QStringLiteral("a moment");
  if (s < 90) return QStringLiteral("a minute");
  if (m < 45) return count(m, " minutes");
  if (m < 90) return QStringLiteral("about an hour");
  if (h < 24) return count(h, " hours");
  if (h < 48) return QStringLiteral("a day");
  if (d < 30) return count(d, " days");
  if (d < 60) return QStringLiteral("about a month");
  if (d < 365) return count(d / 30, " months");
  if (d / 365 < 2) return QStringLiteral("about a year");
  return count(d / 365, " years");
}

}  // namespace

QString DatetoTimeAgo::timeAgo(double elapsedSeconds) { return message(elapsedSeconds) + QStringLiteral(" ago"); }

QString DatetoTimeAgo::calculateTime(const QString& text, int userTimezoneMinutes, const Clock& clock) {
  bool hasOffset = false;
  const std::optional<QDateTime> parsed = parseDateTime(text, &hasOffset);
  if (!parsed) return text;
  const QDateTime now = clock ? clock() : QDateTime::currentDateTime();

  QDateTime instant;
  if (!hasOffset) {
    // A wall-clock time of the user's zone: the reading taken as UTC, less the
    // zone's offset, is the instant. Reading it through the device's zone first
    // would only add and remove the device's offset again.
    instant = parsed->addSecs(-qint64(userTimezoneMinutes) * 60);
  } else {
    const qint64 deviceMinutes = now.offsetFromUtc() / 60;
    instant = parsed->toUTC().addSecs((deviceMinutes - userTimezoneMinutes) * 60);
  }
  return timeAgo(instant.msecsTo(now) / 1000.0);
}
