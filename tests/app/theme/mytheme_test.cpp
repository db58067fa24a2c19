/*
 * Checks how entries of the settings box become a dark flag, an accent colour and two gradients,
 * and how a switch is stored and announced. The tests fill box_ or call the switch methods, then
 * read MyTheme's getters and, for mode and icon colours, what AppTheme derives from them. Values
 * that cannot be used give defaults on reading and stay stored as they were. A switch stores both
 * of its keys before its one signal.
 */
#include <set>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "settings_box_fixture.h"

namespace {

// The leading FF is full alpha, which fromRgba() in colors() keeps, so the comparisons below cover
// opacity too.
constexpr QRgb kGrey850 = 0xFF303030, kGrey900 = 0xFF212121, kBlack = 0xFF000000;

QList<QColor> colors(std::initializer_list<QRgb> rgbs) {
  QList<QColor> list;
  for (QRgb rgb : rgbs) list.append(QColor::fromRgba(rgb));
  return list;
}

using MyThemeTest = SettingsBoxTest;

TEST_F(MyThemeTest, FreshBoxGivesDarkTealAndDefaultGradientsWithoutWriting) {
  MyTheme theme(box_);
  EXPECT_TRUE(theme.isDarkMode());
  EXPECT_FALSE(theme.useSystemTheme());
  EXPECT_EQ(theme.colorName(), "Teal");
  EXPECT_EQ(theme.colorHue(), 400);
  EXPECT_EQ(theme.currentColor(), QColor::fromRgba(0xFF1DE9B6));
  EXPECT_EQ(theme.cardGrad(), 4);
  EXPECT_EQ(theme.bottomGrad(), 3);
  // Indexes count from zero: 4 is the fifth entry of the card table and 3 the fourth of the bottom
  // table, both listed in the next test.
  EXPECT_EQ(theme.cardGradient(), colors({kGrey900, kBlack}));
  EXPECT_EQ(theme.bottomGradient(), colors({kGrey900, kBlack, kBlack}));
  EXPECT_EQ(AppTheme::themeMode(theme), ThemeMode::Dark);
  // Checked after the getters have run, so neither building the theme nor reading it may write a
  // default back.
  EXPECT_EQ(box_->length(), 0);
}

TEST_F(MyThemeTest, GradientTablesHoldEveryEntry) {
  MyTheme theme(box_);
  // The order counts as much as the content. The box stores an index into these lists, so moving
  // an entry would change the gradient of a user who has already chosen one.
  const QList<QList<QColor>> bottom = {colors({kGrey850, kGrey900, kBlack}), colors({kGrey900, kGrey900, kBlack}),
                                       colors({kGrey900, kBlack}), colors({kGrey900, kBlack, kBlack}),
                                       colors({kBlack, kBlack})};
  const QList<QList<QColor>> card = {colors({kGrey850, kGrey850, kGrey900}),
                                     colors({kGrey850, kGrey900, kGrey900}),
                                     colors({kGrey850, kGrey900, kBlack}),
                                     colors({kGrey900, kGrey900, kBlack}),
                                     colors({kGrey900, kBlack}),
                                     colors({kGrey900, kBlack, kBlack}),
                                     colors({kBlack, kBlack})};
  EXPECT_EQ(theme.bottomGradients(), bottom);
  EXPECT_EQ(theme.cardGradients(), card);
}

struct AccentCase {
  const char* name;
  int hue;
  QRgb rgb;
};

TEST_F(MyThemeTest, AccentTableGivesMaterialAccentShades) {
  const AccentCase cases[] = {
      {"Teal", 100, 0xFFA7FFEB},        {"Teal", 200, 0xFF64FFDA},        {"Teal", 400, 0xFF1DE9B6},
      {"Teal", 700, 0xFF00BFA5},        {"Light Blue", 100, 0xFF80D8FF},  {"Light Blue", 200, 0xFF40C4FF},
      {"Light Blue", 400, 0xFF00B0FF},  {"Light Blue", 700, 0xFF0091EA},  {"Red", 100, 0xFFFF8A80},
      {"Red", 200, 0xFFFF5252},         {"Red", 400, 0xFFFF1744},         {"Red", 700, 0xFFD50000},
      {"Pink", 400, 0xFFF50057},        {"Deep Purple", 200, 0xFF7C4DFF}, {"Amber", 700, 0xFFFFAB00},
      {"Light Green", 100, 0xFFCCFF90}, {"Indigo", 700, 0xFF304FFE},      {"Yellow", 200, 0xFFFFFF00},
      {"Deep Orange", 400, 0xFFFF3D00}, {"Cyan", 700, 0xFF00B8D4},        {"Blue", 200, 0xFF448AFF},
      {"Green", 400, 0xFF00E676},       {"Lime", 100, 0xFFF4FF81},        {"Orange", 700, 0xFFFF6D00},
      {"Purple", 400, 0xFFD500F9},
  };
  // Dark mode decides the fallback colour, so both modes are tried to show that a listed shade
  // does not depend on it.
  for (bool dark : {true, false}) {
    MyTheme theme(box_);
    theme.switchTheme(dark);
    for (const AccentCase& c : cases)
      EXPECT_EQ(theme.getColor(c.name, c.hue), QColor::fromRgba(c.rgb)) << c.name << " " << c.hue << " dark " << dark;
  }
}

TEST_F(MyThemeTest, EveryNamedColourAndHueHasItsOwnShade) {
  MyTheme theme(box_);
  const QStringList expected = {"Red",    "Teal",        "Light Blue",  "Yellow",     "Orange", "Blue",
                                "Cyan",   "Lime",        "Pink",        "Green",      "Amber",  "Indigo",
                                "Purple", "Deep Orange", "Deep Purple", "Light Green"};
  EXPECT_EQ(MyTheme::colorNames(), expected);
  // Sixteen names by four hues make 64 shades, and a set drops repeats. A missing shade would come
  // back as the fallback, Teal 400 in this dark theme, which is already among them, so the count
  // would fall short.
  std::set<QRgb> seen;
  for (const QString& name : expected)
    for (int hue : {100, 200, 400, 700}) seen.insert(theme.getColor(name, hue).rgba());
  EXPECT_EQ(seen.size(), 64u);
}

TEST_F(MyThemeTest, WhiteIsWhiteAndOtherNamesFallBackByDarkMode) {
  MyTheme theme(box_);
  const QColor white = QColor::fromRgba(0xFFFFFFFF), teal400 = QColor::fromRgba(0xFF1DE9B6),
               lightBlue400 = QColor::fromRgba(0xFF00B0FF);
  // White takes any hue, even 123, whereas the other names know just the four.
  for (int hue : {100, 400, 700, 123}) EXPECT_EQ(theme.getColor("White", hue), white) << hue;
  EXPECT_EQ(theme.getColor("Magenta", 400), teal400);
  EXPECT_EQ(theme.getColor("teal", 400), teal400);  // names are exact
  EXPECT_EQ(theme.getColor("Red", 300), teal400);   // a hue outside the four has no shade
  // The fallback changes with the mode: Teal 400 in dark, Light Blue 400 in light.
  theme.switchTheme(false);
  EXPECT_EQ(theme.getColor("Magenta", 400), lightBlue400);
  EXPECT_EQ(theme.getColor("Red", 500), lightBlue400);
  EXPECT_EQ(theme.getColor("White", 200), white);

  // The colour was Teal 400 until here, so getting Light Blue 400 shows that the unknown name was
  // accepted and then resolved by the fallback on reading.
  theme.switchColor("Magenta", 400);
  EXPECT_EQ(theme.currentColor(), lightBlue400);
}

TEST_F(MyThemeTest, SwitchThemeStoresBothKeysBeforeNotifying) {
  // The system flag wins over the dark flag in themeMode(), so switchTheme() has to clear it for
  // the chosen mode to show.
  box_->put("useSystemTheme", true);
  MyTheme theme(box_);
  EXPECT_EQ(AppTheme::themeMode(theme), ThemeMode::System);
  int notified = 0;
  // The slot runs while switchTheme() is still emitting, so it sees what a listener would read.
  // Counting the calls shows that two stored keys give one signal.
  QObject::connect(&theme, &MyTheme::changed, [&] {
    ++notified;
    EXPECT_EQ(box_->get("darkMode"), boxstore::Value(false));
    EXPECT_EQ(box_->get("useSystemTheme"), boxstore::Value(false));
  });
  theme.switchTheme(false);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(theme.isDarkMode());
  EXPECT_FALSE(theme.useSystemTheme());
  EXPECT_EQ(AppTheme::themeMode(theme), ThemeMode::Light);
  // The accent colour stays, in icons and scheme alike.
  const ThemeData light = AppTheme::currentThemeData(theme);
  EXPECT_FALSE(light.dark);
  EXPECT_EQ(light.iconColor, QColor::fromRgba(0xFF1DE9B6));
  EXPECT_EQ(light.seed, QColor::fromRgba(0xFF1DE9B6));
}

TEST_F(MyThemeTest, SwitchColorStoresNameAndHueBeforeNotifying) {
  MyTheme theme(box_);
  QSignalSpy spy(&theme, &MyTheme::changed);
  // A listener that reads the box must not find the new name beside the old hue.
  QObject::connect(&theme, &MyTheme::changed, [&] {
    EXPECT_EQ(box_->get("themeColor"), boxstore::Value("Red"));
    EXPECT_EQ(box_->get("colorHue"), boxstore::Value(700));
  });
  theme.switchColor("Red", 700);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(theme.colorName(), "Red");
  EXPECT_EQ(theme.colorHue(), 700);
  EXPECT_EQ(theme.currentColor(), QColor::fromRgba(0xFFD50000));
}

TEST_F(MyThemeTest, ChoicesSurviveReopeningTheSettingsBox) {
  {
    // The inner scope destroys this theme before the box is reopened, so the values checked below
    // come from storage.
    MyTheme theme(box_);
    theme.switchColor("Deep Purple", 200);
    theme.switchTheme(false);
  }
  MyTheme again(reopen());
  EXPECT_FALSE(again.isDarkMode());
  EXPECT_FALSE(again.useSystemTheme());
  EXPECT_EQ(again.colorName(), "Deep Purple");
  EXPECT_EQ(again.colorHue(), 200);
  EXPECT_EQ(again.currentColor(), QColor::fromRgba(0xFF7C4DFF));
}

TEST_F(MyThemeTest, StoredIndexesAndFlagsAreRead) {
  // The two flags are read independently, and the indexes are the first of the card table and the
  // last of the bottom table.
  box_->putAll({{"darkMode", false}, {"useSystemTheme", true}, {"cardGrad", 0}, {"bottomGrad", 4}});
  MyTheme theme(box_);
  EXPECT_FALSE(theme.isDarkMode());
  EXPECT_TRUE(theme.useSystemTheme());
  EXPECT_EQ(theme.cardGradient(), colors({kGrey850, kGrey850, kGrey900}));
  EXPECT_EQ(theme.bottomGradient(), colors({kBlack, kBlack}));
}

TEST_F(MyThemeTest, DamagedEntriesGiveDefaultsAndStayStored) {
  // Wrong types are not converted: 1 does not count as true, and "700" does not select Teal 700,
  // which would be 0xFF00BFA5. The indexes lie past the end and below zero. Each key falls back by
  // itself.
  box_->putAll({{"darkMode", "yes"},
                {"useSystemTheme", 1},
                {"themeColor", 7},
                {"colorHue", "700"},
                {"cardGrad", 99},
                {"bottomGrad", -1}});
  MyTheme theme(box_);
  EXPECT_TRUE(theme.isDarkMode());
  EXPECT_FALSE(theme.useSystemTheme());
  EXPECT_EQ(theme.currentColor(), QColor::fromRgba(0xFF1DE9B6));
  EXPECT_EQ(theme.cardGradient(), colors({kGrey900, kBlack}));
  EXPECT_EQ(theme.bottomGradient(), colors({kGrey900, kBlack, kBlack}));
  // The damaged values are still there, so falling back does not overwrite what was stored.
  EXPECT_EQ(box_->get("darkMode"), boxstore::Value("yes"));
  EXPECT_EQ(box_->get("cardGrad"), boxstore::Value(99));
}

}  // namespace
