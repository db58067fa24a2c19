#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include "app/ui/view/set_password/password_strength_indicator.h"
#include "grab_path.h"
#include "ink.h"

namespace {

struct StrengthCase {
  const char* password;
  PasswordStrengthIndicator::Rules rules;  // length, upper-case, numeric, special
};

void PrintTo(const StrengthCase& c, std::ostream* os) { *os << '"' << c.password << '"'; }

class StrengthRules : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(StrengthRules, EachRuleIsCheckedOnItsOwn) {
  const StrengthCase& c = GetParam();
  const QString password = QString::fromUtf8(c.password);
  EXPECT_EQ(PasswordStrengthIndicator::check(password), c.rules) << c.password;
  const bool strong = c.rules[0] && c.rules[1] && c.rules[2] && c.rules[3];
  EXPECT_EQ(PasswordStrengthIndicator::isStrong(password), strong) << c.password;
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, StrengthRules,
    ::testing::Values(
        // Eight characters, one capital, one special, a single digit: not enough digits.
        StrengthCase{"Abcdef!1", {true, true, false, true}}, StrengthCase{"Abcde!123", {true, true, true, true}},
        // Exactly six characters is enough; letters in lower case have no rule.
        StrengthCase{"A!123x", {true, true, true, true}}, StrengthCase{"A!123", {false, true, true, true}},
        StrengthCase{"", {false, false, false, false}}, StrengthCase{"abc!1234", {true, false, true, true}},
        StrengthCase{"ABC12345", {true, true, true, false}},
        // A blank is no special character.
        StrengthCase{"Ab 12345", {true, true, true, false}}, StrengthCase{"!@#$%^123Q", {true, true, true, true}},
        // Digits alone and capitals alone count too.
        StrengthCase{"123456", {true, false, true, false}},
        // A character outside the basic plane counts once towards the length.
        StrengthCase{"A1\xF0\x9F\x94\x91"
                     "23",
                     {false, true, true, true}}));

TEST(PasswordStrengthIndicatorWidget, GreyUntilTheFirstChangeThenReportsEachChange) {
  PasswordStrengthIndicator indicator;
  EXPECT_EQ(indicator.size(), QSize(400, 150));
  EXPECT_FALSE(indicator.changed());
  QSignalSpy spy(&indicator, &PasswordStrengthIndicator::strengthChanged);

  indicator.setPassword(QStringLiteral("Abc!123"));
  indicator.setPassword(QStringLiteral("Abc!12"));
  ASSERT_EQ(spy.count(), 2);
  EXPECT_TRUE(spy.at(0).at(0).toBool());
  EXPECT_FALSE(spy.at(1).at(0).toBool());
  EXPECT_TRUE(indicator.changed());
  EXPECT_EQ(PasswordStrengthIndicator::ruleText(0), QStringLiteral("At least 6 character"));
  EXPECT_EQ(PasswordStrengthIndicator::ruleText(1), QStringLiteral("1 Uppercase letter"));
  EXPECT_EQ(PasswordStrengthIndicator::ruleText(2), QStringLiteral("3 Numeric character"));
  EXPECT_EQ(PasswordStrengthIndicator::ruleText(3), QStringLiteral("1 Special character"));
}

// The widths of the runs of ink in a grab of one line of text, left to right; a gap of three
// blank columns or more parts two words.
QList<int> wordWidths(const QImage& line) {
  const QRgb background = line.pixel(0, 0);
  QList<int> widths;
  int start = -1;
  int last = -1;
  for (int x = 0; x < line.width(); ++x) {
    bool ink = false;
    for (int y = 0; y < line.height() && !ink; ++y) ink = line.pixel(x, y) != background;
    if (!ink) continue;
    if (start >= 0 && x - last > 3) {
      widths.append(last - start + 1);
      start = -1;
    }
    if (start < 0) start = x;
    last = x;
  }
  if (start >= 0) widths.append(last - start + 1);
  return widths;
}

TEST(PasswordStrengthIndicatorWidget, RightToLeftTheLinesKeepTheirNumberInFrontAndTheBarFillsFromTheRight) {
  PasswordStrengthIndicator leftToRight;
  PasswordStrengthIndicator rightToLeft;
  rightToLeft.setLayoutDirection(Qt::RightToLeft);
  for (PasswordStrengthIndicator* indicator : {&leftToRight, &rightToLeft}) {
    indicator->setPassword(QStringLiteral("Ab"));  // only the upper-case rule is met
    indicator->show();
  }
  QCoreApplication::processEvents();
  rightToLeft.grab().save(grabPath(QStringLiteral("password_rules_rtl")));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QLabel* ltr = leftToRight.ruleLines()[i];
    QLabel* rtl = rightToLeft.ruleLines()[i];
    EXPECT_EQ(rtl->text(), PasswordStrengthIndicator::ruleText(i));
    // "1 Uppercase letter", not "Uppercase letter 1": in both directions the words come out in
    // the same order, the number (a narrow run of ink) first where the line has one.
    const QList<int> rtlWords = wordWidths(rtl->grab().toImage());
    const QList<int> ltrWords = wordWidths(ltr->grab().toImage());
    ASSERT_EQ(rtlWords.size(), ltrWords.size());
    for (int w = 0; w < rtlWords.size(); ++w) EXPECT_NEAR(rtlWords[w], ltrWords[w], 1) << w;
    if (i > 0) {
      EXPECT_LT(rtlWords.first(), 12) << "the number in front";
    }
    // At the leading edge, the dot beyond the text.
    const QImage whole = rightToLeft.grab().toImage();
    const QRect ink = inkOf(whole, *rtl, 0, 60).bounds;
    EXPECT_GT(ink.left(), rtl->width() / 2);
    EXPECT_GE(rtl->width() - ink.right(), 0);
    EXPECT_LT(rtl->width() - ink.right(), 8);
  }
  // One rule met: the segment at the right is green, the one at the left grey.
  const QImage bar = rightToLeft.grab().toImage();
  EXPECT_EQ(bar.pixelColor(bar.width() - 10, 7), QColor(0x4C, 0xAF, 0x50));
  EXPECT_EQ(bar.pixelColor(10, 7), QColor(0x9E, 0x9E, 0x9E));
}

}  // namespace
