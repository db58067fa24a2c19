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
