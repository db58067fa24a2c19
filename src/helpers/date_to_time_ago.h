#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Relative times of server time stamps, always in English ("5 minutes ago").
class DatetoTimeAgo {
 public:
  // Gives the current time on the device's clock; its offsetFromUtc() is the
  // device's current offset. Tests inject a fixed time.
  using Clock = std::function<QDateTime()>;

  // userTimezoneMinutes is the user's time zone (gUserTimezone). A time stamp
  // without an offset is a wall-clock time of that zone. A text that is no
  // date-time comes back unchanged; a time in the future gives "a moment ago".
  static QString calculateTime(const QString& text, int userTimezoneMinutes, const Clock& clock = {});

  // The English relative time for a number of elapsed seconds.
  static QString timeAgo(double elapsedSeconds);
};
