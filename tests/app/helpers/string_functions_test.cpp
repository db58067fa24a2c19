/*
 * Fixes the results of the text helpers and the contents of the chart colour list. Most tests run
 * a table of inputs and expected outputs through one function, and the inputs that must come back
 * unchanged matter as much as those that are rewritten. No state is shared, so a new case is just
 * another row.
 */
#include "helpers/string_functions.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

#include <QRegularExpression>
#include <QSet>

TEST(ColorPalette, HasTwentyUpperCaseColoursWithTheSixthRepeatedLast) {
  const QRegularExpression form(QStringLiteral("^#[0-9A-F]{6}$"));
  QSet<QString> distinct;
  for (const QLatin1String colour : colorPalette) {
    EXPECT_TRUE(form.match(colour).hasMatch()) << colour.data();
    distinct.insert(colour);
  }
  EXPECT_EQ(colorPalette.size(), 20u);
  // One fewer than the size: together with the comparison of the last and sixth entries below,
  // this leaves room for no other repeat.
  EXPECT_EQ(distinct.size(), 19);
  EXPECT_EQ(colorPalette[0], QLatin1String("#3366CC"));
  EXPECT_EQ(colorPalette[1], QLatin1String("#DC3912"));
  EXPECT_EQ(colorPalette[2], QLatin1String("#FF9900"));
  EXPECT_EQ(colorPalette[19], colorPalette[5]);
  EXPECT_EQ(colorPalette[18], QLatin1String("#5574A6"));
}

TEST(ConvertToTitleCase, Cases) {
  // Only the first letter of a part is raised and the rest is kept, so "kWh_total" gives "KWh
  // Total". Spaces do not split: "already Spaced" is a single part.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"total_usage", "Total Usage"},
      {"kWh_total", "KWh Total"},
      {"percentage_diff", "Percentage Diff"},
      {"a_b", "A B"},
      {"x", "X"},
      {"a__b", "A B"},  // empty parts are dropped
      {"_lead_trail_", "Lead Trail"},
      {"___", ""},
      {"already Spaced", "Already Spaced"},
  };
  for (const auto& c : cases) EXPECT_EQ(convertToTitleCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TruncateCharString, CutsOnlyAboveALimitThatIsNotZero) {
  // One character over the limit used below. The dots come on top of the limit, so the cut text
  // has 33 characters, more than the input.
  const QString thirtyOne(31, u'x');
  EXPECT_EQ(truncateCharString(thirtyOne, 30), QString(30, u'x') + "...");
  // Exactly at the limit, nothing is cut.
  EXPECT_EQ(truncateCharString(QString(30, u'x'), 30), QString(30, u'x'));
  // A limit of zero or below turns cutting off.
  EXPECT_EQ(truncateCharString(thirtyOne, 0), thirtyOne);
  EXPECT_EQ(truncateCharString(thirtyOne, -5), thirtyOne);
  EXPECT_EQ(truncateCharString(QString(), 30), QString());
}

TEST(TruncateString, KeepsFourWordsAndCutsFive) {
  EXPECT_EQ(truncateString("Head of Facility Management"), "Head of Facility Management");
  // The fifth word is replaced by dots that follow the fourth without a space.
  EXPECT_EQ(truncateString("Head of Facility Management Europe"), "Head of Facility Management...");
  EXPECT_EQ(truncateString(""), "");
  EXPECT_EQ(truncateString("One"), "One");
}

TEST(FormatNumberText, Cases) {
  // The results have two decimals, so -1234567.891 ends in .89. In "Room 105: 1.5" the 105 stays,
  // being before the colon, while "10:30: 5" has two colons and is left alone. Spaces around the
  // number survive, as "Jan:  42 " shows.
  const struct {
    const char* in;
    int format;
    const char* out;
  } cases[] = {
      {"Jan: 1234.5", kNumberFormatUs, "Jan: 1,234.50"},
      {"Jan: 1234.5", kNumberFormatEuropean, "Jan: 1.234,50"},
      {"Jan: 1234.5", 0, "Jan: 1,234.50"},  // anything but 2 is the US format
      {"Jan: -1234567.891", kNumberFormatUs, "Jan: -1,234,567.89"},
      {"Jan: 7", kNumberFormatEuropean, "Jan: 7,00"},
      // The number is replaced literally and only after the colon.
      {"Room 105: 1.5", kNumberFormatUs, "Room 105: 1.50"},
      {"1.5 m: 1.5", kNumberFormatUs, "1.5 m: 1.50"},
      {"Growth: +5", kNumberFormatUs, "Growth: 5.00"},
      {"Ratio: .5", kNumberFormatUs, "Ratio: 0.50"},
      {"Peak: 1e3", kNumberFormatUs, "Peak: 1,000.00"},
      {"Jan:  42 ", kNumberFormatUs, "Jan:  42.00 "},
      // Unchanged: zero, no number, not exactly one colon, empty.
      {"Jan: 0", kNumberFormatUs, "Jan: 0"},
      {"Jan: 0.00", kNumberFormatUs, "Jan: 0.00"},
      {"Jan: -0", kNumberFormatUs, "Jan: -0"},
      {"Jan: n/a", kNumberFormatUs, "Jan: n/a"},
      {"Jan: 1,234", kNumberFormatUs, "Jan: 1,234"},
      {"Jan: nan", kNumberFormatUs, "Jan: nan"},
      {"Jan: inf", kNumberFormatUs, "Jan: inf"},
      {"Jan: (1+", kNumberFormatUs, "Jan: (1+"},
      {"10:30: 5", kNumberFormatUs, "10:30: 5"},
      {"Total 5", kNumberFormatUs, "Total 5"},
      {"Jan:", kNumberFormatUs, "Jan:"},
      {"", kNumberFormatUs, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumberText(QString::fromUtf8(c.in), c.format), QString::fromUtf8(c.out))
        << c.in << " format " << c.format;
}
