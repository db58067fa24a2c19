#include <cstring>

#include <gtest/gtest.h>

#include "boxstore/recent_texts.h"

using boxstore::RecentTexts;

// The bytes a text was read from may be overwritten before the next value (a reader's window is
// read again): a text is shared only when the new bytes equal those it was decoded from.
TEST(RecentTexts, SharesATextOnlyWhenItsOwnBytesComeAgain) {
  RecentTexts recent;
  char window[] = "alpha";
  recent.nextValue();
  ASSERT_EQ(recent.match(window, 5), nullptr);
  recent.keep(window, 5, QStringLiteral("alpha"));

  std::memcpy(window, "omega", 5);
  recent.nextValue();
  EXPECT_EQ(recent.match(window, 5), nullptr);
  recent.keep(window, 5, QStringLiteral("omega"));

  std::memcpy(window, "-----", 5);
  recent.nextValue();
  const QString* shared = recent.match("omega", 5);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(*shared, QStringLiteral("omega"));
  // The second text of a value is matched against the second of the value before.
  EXPECT_EQ(recent.match("omega", 5), nullptr);
}

// Empty texts pass their places without a comparison; the texts after them still meet their own.
TEST(RecentTexts, EmptyTextsKeepTheTextsAfterThemInPlace) {
  RecentTexts recent;
  for (int value = 0; value < 2; ++value) {
    recent.nextValue();
    recent.pass();
    const QString* shared = recent.match("kWh", 3);
    if (value == 0) {
      ASSERT_EQ(shared, nullptr);
      recent.keep("kWh", 3, QStringLiteral("kWh"));
    } else {
      ASSERT_NE(shared, nullptr);
      EXPECT_EQ(*shared, QStringLiteral("kWh"));
    }
  }
  EXPECT_TRUE(recent.empty().isEmpty());
  EXPECT_FALSE(recent.empty().isNull());
}
