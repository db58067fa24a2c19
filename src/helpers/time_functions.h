#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

// Reads a server date-time text: ISO 8601 with "T" or a blank between date and
// time, optional fractional seconds and an optional "Z" or "+hh:mm" offset, or
// a date alone. A text without an offset is a wall-clock reading of no
// particular zone: it comes back with the same date and time in Qt::UTC (so a
// reading that falls in the device's daylight-saving gap still parses) and
// *hasOffset false.
std::optional<QDateTime> parseDateTime(const QString& text, bool* hasOffset = nullptr);

// "2024-05-17" gives "05-17" (a time after the day stays attached); a text that
// does not split at "-" into exactly three parts comes back unchanged.
QString getDate(const QString& text);

// "h:mm a MMMM d, y" in English, e.g. "10:05 PM May 17, 2024". An empty text, and
// a text that is no date-time, come back unchanged so the caller can show them as
// they were stored.
QString formatDate(const QString& text);

// The device's current offset from UTC.
std::chrono::seconds getUtcOffset();

// "+05:30", "-03:30", "+00:00": sign, hours of at least two digits, ":", minutes.
QString utcOffsetString(std::chrono::seconds offset);

// utcOffsetString(getUtcOffset()).
QString getUTCOffSetString();
