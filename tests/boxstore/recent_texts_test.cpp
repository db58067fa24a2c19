#include <cstring>
#include <string>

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

// Texts met earlier at any place are shared too, until the store of them is full and has been of
// little use: then it lets go, and a box of unique texts pays no further lookups.
TEST(RecentTexts, TextsMetEarlierAnywhereAreSharedUntilTheyProveOfLittleUse) {
  RecentTexts recent;
  recent.learn("Building A", 10, QStringLiteral("Building A"));
  const QString* found = recent.known("Building A", 10);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, QStringLiteral("Building A"));
  EXPECT_EQ(recent.known("Building B", 10), nullptr);

  for (int i = 0; i < 5000; ++i) {
    const std::string text = "unique " + std::to_string(i);
    recent.learn(text.data(), text.size(), QString::fromStdString(text));
  }
  EXPECT_EQ(recent.known("Building A", 10), nullptr);
  EXPECT_EQ(recent.known("unique 7", 8), nullptr);
}
