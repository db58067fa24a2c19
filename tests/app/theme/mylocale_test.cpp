/*
 * Checks how the language name stored under "lang" becomes a QLocale, and how a switch is stored
 * and announced. The fixture's tests build a MyLocale on box_, then read its getters, its signal
 * or the stored value.
 */
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/ui/theme/applocale.h"
#include "app/ui/theme/mylocale.h"
#include "settings_box_fixture.h"

namespace {

using MyLocaleTest = SettingsBoxTest;

TEST_F(MyLocaleTest, FreshBoxIsEnglish) {
  MyLocale locale(box_);
  EXPECT_EQ(locale.languageName(), "English");
  EXPECT_EQ(locale.currentLocale().language(), QLocale::English);
  EXPECT_EQ(locale.currentLocale().bcp47Name(), "en");
}

TEST_F(MyLocaleTest, StoredNamesGiveTheirLanguage) {
  const std::pair<const char*, QLocale::Language> cases[] = {
      {"English", QLocale::English}, {"Arabic", QLocale::Arabic},   {"Dutch", QLocale::Dutch},
      {"German", QLocale::German},   {"Klingon", QLocale::English}, {"german", QLocale::English}};
  // Names match exactly, case included: "german" gives English just as the unknown "Klingon" does.
  for (const auto& [name, language] : cases) {
    box_->put("lang", name);
    EXPECT_EQ(MyLocale(box_).currentLocale().language(), language) << name;
  }
}

TEST_F(MyLocaleTest, SwitchToGermanStoresNameThenAnnouncesGerman) {
  MyLocale locale(box_);
  QSignalSpy spy(&locale, &MyLocale::localeChanged);
  // The slot runs inside switchLocal, at the moment of the signal, so storing the name after
  // announcing it would fail here.
  QObject::connect(&locale, &MyLocale::localeChanged, [&] { EXPECT_EQ(box_->get("lang"), boxstore::Value("German")); });
  locale.switchLocal("German");
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<QLocale>().bcp47Name(), "de");
  EXPECT_EQ(locale.currentLocale().language(), QLocale::German);

  MyLocale again(reopen());
  EXPECT_EQ(again.languageName(), "German");
  EXPECT_EQ(again.currentLocale().bcp47Name(), "de");
}

TEST_F(MyLocaleTest, SwitchToUnknownNameStoresItButShowsEnglish) {
  // Starting from Dutch shows that the English below comes from the fallback and not from keeping
  // the previous language.
  box_->put("lang", "Dutch");
  MyLocale locale(box_);
  QSignalSpy spy(&locale, &MyLocale::localeChanged);
  locale.switchLocal("Klingon");
  EXPECT_EQ(box_->get("lang"), boxstore::Value("Klingon"));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<QLocale>().bcp47Name(), "en");
  // Here the two getters part: the name stays as stored, while the locale falls back.
  EXPECT_EQ(locale.languageName(), "Klingon");
  EXPECT_EQ(locale.currentLocale().bcp47Name(), "en");
}

TEST(AppLocaleTest, SupportedLocalesAreEnArNlDeInOrder) {
  QStringList codes;
  for (const QLocale& locale : AppLocale::supportedLocales()) codes.append(locale.bcp47Name());
  EXPECT_EQ(codes, QStringList({"en", "ar", "nl", "de"}));
}

}  // namespace
