#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/ui/view/set_password/password_strength_indicator.h"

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
        StrengthCase{"Abcdef!1", {true, true, false, true}},
        StrengthCase{"Abcde!123", {true, true, true, true}},
        // Exactly six characters is enough; letters in lower case have no rule.
        StrengthCase{"A!123x", {true, true, true, true}},
        StrengthCase{"A!123", {false, true, true, true}},
        StrengthCase{"", {false, false, false, false}},
        StrengthCase{"abc!1234", {true, false, true, true}},
        StrengthCase{"ABC12345", {true, true, true, false}},
        // A blank is no special character.
        StrengthCase{"Ab 12345", {true, true, true, false}},
        StrengthCase{"!@#$%^123Q", {true, true, true, true}},
        // Digits alone and capitals alone count too.
        StrengthCase{"123456", {true, false, true, false}},
        // A character outside the basic plane counts once towards the length.
        StrengthCase{"A1\xF0\x9F\x94\x91" "23", {false, true, true, true}}));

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

}  // namespace
