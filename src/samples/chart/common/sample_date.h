#pragma once

#include <QDate>
#include <QDateTime>
#include <boxstore/value.h>

// The local date of a year, month and day as calendar arithmetic gives it: month 0 is December of
// the year before, day 0 the last day of the month before, and months and days past their end roll
// into the following ones (a plain QDate is invalid for all of these).
QDate localDate(int year, int month, int day);
// The same date at local midnight, as a point record's x holds it.
boxstore::Value localDateValue(int year, int month, int day);
// A local date and time from its parts with the same carry: hour 24 is midnight of the next day,
// minutes, seconds and milliseconds past their ends roll into the next unit.
QDateTime localDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
boxstore::Value localDateTimeValue(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                   int msec = 0);
