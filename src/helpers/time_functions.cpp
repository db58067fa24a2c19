/*
 * Turns ISO date-time texts into QDateTime values and display texts, and writes UTC offsets as
 * signed hours and minutes. formatDate relies on parseDateTime to decide what counts as a
 * date-time, while getDate merely splits the string and checks no date.
 */
#include "helpers/time_functions.h"

#include <QLocale>
#include <QStringList>

#include <cstdlib>

std::optional<QDateTime> parseDateTime(const QString& text, bool* hasOffset) {
  const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
  // "Z" or "+02:00" gives another time spec; a text that cannot be read at all keeps Qt::LocalTime
  // and is turned away by the date check below.
  const bool zoned = parsed.timeSpec() != Qt::LocalTime;
  if (hasOffset) *hasOffset = zoned;
  if (zoned) return parsed.isValid() ? std::optional(parsed) : std::nullopt;
  // Qt reads an offset-less text as device local time, which is invalid inside
  // a daylight-saving gap, although its date and time were read fine.
  if (!parsed.date().isValid() || !parsed.time().isValid()) return std::nullopt;
  return QDateTime(parsed.date(), parsed.time(), Qt::UTC);
}

QString getDate(const QString& text) {
  const QStringList parts = text.split(u'-');
  if (parts.size() != 3) return text;
  return parts[1] + u'-' + parts[2];
}

QString formatDate(const QString& text) {
  if (text.isEmpty()) return text;
  const std::optional<QDateTime> parsed = parseDateTime(text);
  if (!parsed) return text;
  // No zone conversion happens: "2024-05-17T22:05:00+02:00" shows as 10:05 PM.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(*parsed, QStringLiteral("h:mm AP MMMM d, yyyy"));
}

std::chrono::seconds getUtcOffset() { return std::chrono::seconds(QDateTime::currentDateTime().offsetFromUtc()); }

QString utcOffsetString(std::chrono::seconds offset) {
  const auto totalMinutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
  const auto hours = totalMinutes / 60;  // truncates towards zero
  // For -210 minutes, hours is -3 and minutes -30, printed as "-03:30". The sign comes from the
  // total, so -30 minutes keeps its minus although hours is 0.
  const auto minutes = totalMinutes - hours * 60;
  return QStringLiteral("%1%2:%3")
      .arg(QChar(totalMinutes < 0 ? u'-' : u'+'))
      .arg(std::llabs(hours), 2, 10, QLatin1Char('0'))
      .arg(std::llabs(minutes), 2, 10, QLatin1Char('0'));
}

QString getUTCOffSetString() { return utcOffsetString(getUtcOffset()); }
