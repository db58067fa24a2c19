/*
 * Covers the date texts shown to the user and the device's offset from UTC. Parsing, display and
 * offset texts are checked with fixed inputs; the tests that depend on the device's zone use a
 * fixture that sets TZ and puts it back afterwards.
 */
#include "helpers/time_functions.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

#include <QDir>

#include <ctime>

using namespace std::chrono_literals;

TEST(GetDate, Cases) {
  // The year goes only when the text splits at dashes into three parts; two or four parts come
  // back unchanged.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"2024-05-17", "05-17"},      {"2024-05-17 10:00", "05-17 10:00"}, {"2024-05", "2024-05"},
      {"17.05.2024", "17.05.2024"}, {"2024-05-17-01", "2024-05-17-01"},  {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(getDate(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FormatDate, Cases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"2024-05-17 22:05:00", "10:05 PM May 17, 2024"},
      {"2024-05-17T09:00:00.250", "9:00 AM May 17, 2024"},
      {"2024-01-02", "12:00 AM January 2, 2024"},
      // What the server sent is shown as it is when it is no date-time.
      {"yesterday", "yesterday"},
      {"2024-13-45 10:00:00", "2024-13-45 10:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDate(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The device's zone comes from TZ; restore it so other tests see the real one.
class DeviceZone : public ::testing::Test {
 protected:
  void TearDown() override {
    // A null value means TZ was not set at all, which differs from set but empty.
    if (saved_.isNull()) qunsetenv("TZ");
    else qputenv("TZ", saved_);
    // Makes the C library read the changed variable again.
    tzset();
  }
  void setZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
  }

 private:
  // Read while the fixture is constructed, before a test body can call setZone().
  QByteArray saved_ = qgetenv("TZ");
};

TEST_F(DeviceZone, ParseKeepsTheReadingOfTextsWithoutOffset) {
  setZone("Europe/Berlin");  // 02:30 on 2024-03-31 does not exist on this device's clock
  // Starts as the opposite of the expected answer, so the check fails if the call leaves it
  // untouched.
  bool hasOffset = true;
  const auto plain = parseDateTime("2024-03-31 02:30:00", &hasOffset);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(hasOffset);
  // The digits are kept and labelled UTC, so the hour skipped in Berlin cannot shift them.
  EXPECT_EQ(plain->toString(Qt::ISODate), "2024-03-31T02:30:00Z");

  const auto zoned = parseDateTime("2024-03-31T02:30:00+05:30", &hasOffset);
  ASSERT_TRUE(zoned);
  EXPECT_TRUE(hasOffset);
  // 02:30 minus 5:30 is 21:00 on the day before.
  EXPECT_EQ(zoned->toUTC().toString(Qt::ISODate), "2024-03-30T21:00:00Z");

  EXPECT_FALSE(parseDateTime("2024-05-17 25:00:00"));
  EXPECT_FALSE(parseDateTime("not a date"));
  EXPECT_EQ(formatDate("2024-03-31 02:30:00"), "2:30 AM March 31, 2024");
}

TEST(UtcOffsetString, Cases) {
  // The sign must survive a zero hour, as in "-00:30", and spare seconds are dropped: 5:45:10
  // gives "+05:45".
  const struct {
    std::chrono::seconds offset;
    const char* out;
  } cases[] = {
      {0s, "+00:00"},  {5h + 30min, "+05:30"}, {-(3h + 30min), "-03:30"},    {-30min, "-00:30"},
      {14h, "+14:00"}, {-12h, "-12:00"},       {5h + 45min + 10s, "+05:45"},
  };
  for (const auto& c : cases) EXPECT_EQ(utcOffsetString(c.offset), QString::fromUtf8(c.out)) << c.out;
}

TEST_F(DeviceZone, UtcOffsetOfTheDevice) {
  setZone("UTC");
  EXPECT_EQ(getUtcOffset(), 0s);
  EXPECT_EQ(getUTCOffSetString(), "+00:00");
  // Without this zone file the C library could not resolve the name, so the check is skipped.
  if (QDir("/usr/share/zoneinfo/Asia").exists("Kolkata")) {
    setZone("Asia/Kolkata");
    EXPECT_EQ(getUTCOffSetString(), "+05:30");
  }
}
