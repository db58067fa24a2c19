#include "samples/chart/common/sample_date.h"

#include <QDateTime>

QDate localDate(int year, int month, int day) {
  // Months from 0 of the year, floored, so that 0 and below reach back into earlier years.
  const int months = month - 1;
  const int carry = months >= 0 ? months / 12 : -((11 - months) / 12);
  const QDate first(year + carry, months - carry * 12 + 1, 1);
  return first.addDays(day - 1);
}

boxstore::Value localDateValue(int year, int month, int day) {
  const QDateTime midnight = localDate(year, month, day).startOfDay();
  return boxstore::DateTime{double(midnight.toMSecsSinceEpoch()), false, false};
}

QDateTime localDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  constexpr qint64 kDayMs = 86400000;
  const qint64 ms = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec;
  // Whole days carry into the date; the rest is the time of that day.
  const qint64 days = ms >= 0 ? ms / kDayMs : -((kDayMs - 1 - ms) / kDayMs);
  const qint64 rest = ms - days * kDayMs;
  return QDateTime(localDate(year, month, day + int(days)), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

boxstore::Value localDateTimeValue(int year, int month, int day, int hour, int minute, int second, int msec) {
  return boxstore::DateTime{double(localDateTime(year, month, day, hour, minute, second, msec).toMSecsSinceEpoch()),
                            false, false};
}
