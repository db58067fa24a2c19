#include "helpers/date_to_time_ago.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

namespace {

// The device shows 12:00 at UTC+2, i.e. 10:00 UTC.
const QDateTime kNow(QDate(2024, 5, 17), QTime(12, 0), Qt::OffsetFromUTC, 2 * 3600);
const DatetoTimeAgo::Clock kClock = [] { return kNow; };
constexpr int kUserZone = 240;  // the server's texts are UTC+4 wall-clock times

// The server's text for the instant `secondsAgo` before now.
QString serverText(qint64 secondsAgo) {
  return kNow.toUTC().addSecs(kUserZone * 60 - secondsAgo).toString("yyyy-MM-dd HH:mm:ss");
}

}  // namespace

TEST(DatetoTimeAgo, Thresholds) {
  constexpr qint64 m = 60, h = 3600, d = 86400;
  const struct {
    qint64 secondsAgo;
    const char* out;
  } cases[] = {
      {0, "a moment ago"},           {44, "a moment ago"},
      {45, "a minute ago"},          {89, "a minute ago"},
      {90, "2 minutes ago"},         {44 * m, "44 minutes ago"},
      {45 * m, "about an hour ago"}, {89 * m, "about an hour ago"},
      {90 * m, "2 hours ago"},       {23 * h + 29 * m, "23 hours ago"},
      {24 * h, "a day ago"},         {47 * h, "a day ago"},
      {48 * h, "2 days ago"},        {29 * d, "29 days ago"},
      {30 * d, "about a month ago"}, {59 * d, "about a month ago"},
      {60 * d, "2 months ago"},      {100 * d, "3 months ago"},
      {364 * d, "12 months ago"},    {365 * d, "about a year ago"},
      {729 * d, "about a year ago"}, {730 * d, "2 years ago"},
      {1000 * d, "3 years ago"},     {-3600, "a moment ago"},  // in the future after the shift
  };
  for (const auto& c : cases)
    EXPECT_EQ(DatetoTimeAgo::calculateTime(serverText(c.secondsAgo), kUserZone, kClock), QString::fromUtf8(c.out))
        << c.secondsAgo << "s: " << serverText(c.secondsAgo).toStdString();
}

TEST(DatetoTimeAgo, ReadsTheTextInTheUsersZone) {
  // 09:00 in the user's UTC+4 is 05:00 UTC, five hours before 10:00 UTC.
  EXPECT_EQ(DatetoTimeAgo::calculateTime("2024-05-17 09:00:00", 240, kClock), "5 hours ago");
  // The same text in a UTC user is one hour old.
  EXPECT_EQ(DatetoTimeAgo::calculateTime("2024-05-17T09:00:00", 0, kClock), "about an hour ago");
  // A text with its own offset is still moved from the user's zone to the device's.
  EXPECT_EQ(DatetoTimeAgo::calculateTime("2024-05-17T10:00:00Z", 240, kClock), "2 hours ago");
}

TEST(DatetoTimeAgo, TextThatIsNoDateTimeComesBackUnchanged) {
  for (const char* text : {"", "yesterday", "2024-05-17 25:61:00", "17.05.2024"})
    EXPECT_EQ(DatetoTimeAgo::calculateTime(QString::fromUtf8(text), kUserZone, kClock), QString::fromUtf8(text));
}

TEST(DatetoTimeAgo, DefaultClockIsTheDevicesClock) {
  const QString justNow = QDateTime::currentDateTimeUtc().addSecs(240 * 60).toString("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(DatetoTimeAgo::calculateTime(justNow, 240), "a moment ago");
}
