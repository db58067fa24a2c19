/*
 * Checks number, date and template formatting against exact strings, with the locale passed in so
 * the machine's own settings play no part.
 */
#include <gtest/gtest.h>

#include <chart/format/format.h>

using namespace chart;

TEST(Format, NumbersByPatternDecimalsAndCompactForm) {
  const QLocale en(QLocale::English);
  EXPECT_EQ(format::pattern(45, "#.##", en), "45");
  EXPECT_EQ(format::pattern(72.456, "#.##", en), "72.46");
  EXPECT_EQ(format::pattern(1234.5, "#,##0.0", en), "1,234.5");
  // Same pattern as above: its comma and point stand for the locale's separators, which German
  // swaps.
  EXPECT_EQ(format::pattern(1234.5, "#,##0.0", QLocale(QLocale::German)), "1.234,5");
  EXPECT_EQ(format::decimals(1.23456, 3, en), "1.235");
  // Three is an upper limit on decimals: no zeros are padded on.
  EXPECT_EQ(format::decimals(12000, 3, en), "12000");
  EXPECT_EQ(format::compact(200'000'000, false, en), "200M");
  EXPECT_EQ(format::compact(1500, false, en), "1.5K");
  EXPECT_EQ(format::compact(2'000'000, true, en), "2 million");
}

TEST(Format, DatesAndTemplates) {
  const QLocale en(QLocale::English);
  const QDateTime t(QDate(2026, 3, 14), QTime(9, 5), Qt::UTC);
  EXPECT_EQ(format::date(t, "MMM d", false, en), "Mar 14");
  // With the flag true, the order comes from the locale, so month precedes year.
  EXPECT_EQ(format::date(t, "yMMM", true, en), "Mar 2026");
  EXPECT_EQ(format::applyTemplate("{value}%", "45"), "45%");
  EXPECT_EQ(format::applyTemplate("", "45"), "45");
}
