/*
 * Drives the settings page with simulated clicks and list choices, then checks the outcome in the
 * page's labels and switches, in the settings box behind them and in the application's palette,
 * locale and navigator. A fake launcher records the links the page opens. Widgets are found by
 * object name after pending events have run, so what is read reflects the latest change. Several
 * tests reopen the application over the same stored data to show that a choice lasts. A
 * parameterised suite renders the cards and measures from their pixels how well the group titles
 * can be read.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <ostream>
#include <string>

#include <boxstore/box.h>

#include "grab_path.h"
#include "app/release/release_notes.h"
#include "app/ui/app/app.h"
#include "app/ui/app/app_state.h"
#include "app/ui/pages/home_modules/modules_page.h"
#include "app/ui/pages/set_password/set_password_page.h"
#include "app/ui/pages/settings/setting_page.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/view/settings/box_switch_tile.h"
#include "app/ui/view/settings/gradient_card.h"
#include "app/ui/view/settings/setting_view.h"
#include "app/ui/view/settings/setting_widget.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/view/settings/sheet_overlay.h"
#include "app/ui/widget/mywidget_switch_button.h"
#include "helpers/box_functions.h"
#include "platform/fake_biometric_authenticator.h"
#include "platform/fake_url_launcher.h"
#include "reactive/container.h"
#include "reactive/message_dialog.h"
#include "reactive/navigator.h"
#include "reactive/service_locator.h"
#include <nlohmann/json.hpp>

#include "settings_fixture.h"
#include "task_outcome.h"

namespace {

class SettingPageTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    launcher = std::make_shared<platform::FakeUrlLauncher>();
    // The fake is registered before the window is built, so code that asks the container for a
    // launcher gets this one. The fixture keeps its own share to read the launches and to switch
    // launchable off.
    reactive::Container::instance().put<platform::UrlLauncher>(launcher);
    app().show();
  }

  // Runs the pending events first, so an update queued by the previous action is done before the
  // lookup. The result is null when no widget of that name and type lies under the page's content.
  template <class T = QWidget>
  static T* find(SettingWidget& page, const QString& name) {
    QCoreApplication::processEvents();
    return page.content()->findChild<T*>(name);
  }
  // A missing tile or label gives a marker text instead of a null access, so the failed comparison
  // names the cause: without a colorTile the result is "<no colorTile>".
  static QString text(SettingWidget& page, const QString& tile, const char* label = "title") {
    QWidget* owner = find(page, tile);
    if (!owner) return QStringLiteral("<no %1>").arg(tile);
    auto* found = owner->findChild<QLabel*>(QLatin1String(label));
    return found ? found->text() : QStringLiteral("<no label>");
  }
  // ASSERT_NE needs a function returning void. On null it fails the test but leaves only this
  // helper, so the caller still runs on and must check anything it uses itself.
  static void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // The names of the page's groups, top to bottom.
  static QStringList groups(SettingWidget& page) {
    QStringList names;
    QCoreApplication::processEvents();
    // Only direct children are taken, so a card nested in another one would not be listed. They
    // come in the order they were added, which is top to bottom as long as the page adds its cards
    // that way.
    for (auto* card : page.content()->findChildren<GradientCard*>(QString(), Qt::FindDirectChildrenOnly))
      names << card->objectName();
    return names;
  }
  static std::shared_ptr<MyTheme> theme() { return reactive::ServiceLocator::instance().get<MyTheme>(); }
  static std::shared_ptr<boxstore::Box> box() { return openSettingsBox(); }
  // The sheet or dialog on show (a closed one is only hidden until the loop deletes it).
  SheetOverlay* overlay() {
    for (auto* layer : app().findChildren<SheetOverlay*>())
      if (layer->isVisible()) return layer;
    return nullptr;
  }

  std::shared_ptr<platform::FakeUrlLauncher> launcher;
};

TEST_F(SettingPageTest, AnEmptySettingsBoxShowsTheDefaults) {
  SettingWidget& page = openSettings();
  EXPECT_EQ(text(page, "colorTile"), QStringLiteral("color"));
  EXPECT_EQ(text(page, "colorTile", "subtitle"), QStringLiteral("Teal, 400"));
  EXPECT_TRUE(find<SwitchButton>(page, "darkModeSwitch")->isChecked());
  EXPECT_EQ(find<QComboBox>(page, "languageList")->currentText(), QStringLiteral("English"));
  QStringList names;
  // The whole list is compared in order, because another test picks German by its index, 3.
  auto* list = find<QComboBox>(page, "languageList");
  for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
  EXPECT_EQ(names, (QStringList{"English", "Arabic", "Dutch", "German"}));
  EXPECT_EQ(text(page, "productTile"), QStringLiteral("Veltrane 2.4.16"));
}

TEST_F(SettingPageTest, TheDesktopShowsTheThemeLanguageModulesAboutAndUserGroupsOnly) {
  // Whatever the phone-only preferences and the device hold.
  reactive::Container::instance().put<platform::BiometricAuthenticator>(
      std::make_shared<platform::FakeBiometricAuthenticator>());
  prefs()->preferences->setBool("isBiomatricEnabled", true);
  prefs()->preferences->setBool("isNotificationMuted", true);
  SettingWidget& page = openSettings();
  QCoreApplication::processEvents();
  // Comparing the complete list makes an extra group fail as surely as a missing one.
  EXPECT_EQ(groups(page), (QStringList{"themeGroup", "languageGroup", "modulesGroup", "aboutGroup", "userGroup"}));
  // The support state is still unknown although an authenticator is registered and the preference
  // is on.
  EXPECT_EQ(page.supportState(), SettingWidget::SupportState::unknown);
  EXPECT_EQ(find(page, "timeRangePicker"), nullptr);
  auto* settings = qobject_cast<SettingPage*>(currentPage());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->view()->appBar()->title(), QStringLiteral("Settings"));
}

TEST_F(SettingPageTest, DarkModeIsStoredAndTheWindowTakesTheLightTheme) {
  SettingWidget& page = openSettings();
  int builds = 0;
  // Counts the rebuilds the switch causes. The check below asks for one or more, so the test does
  // not depend on how many steps a theme change takes.
  QObject::connect(&app().state(), &AppState::built, [&] { ++builds; });
  const QColor darkWindow = qApp->palette().color(QPalette::Window);

  find<SwitchButton>(page, "darkModeSwitch")->click();
  EXPECT_FALSE(box()->get(MyTheme::kDarkModeKey).toBool());
  // The kind is checked as well, so that the false read next is a stored bool and not just the
  // reading of an absent value.
  EXPECT_EQ(box()->get(MyTheme::kUseSystemThemeKey).kind(), boxstore::Value::Kind::Bool);
  EXPECT_FALSE(box()->get(MyTheme::kUseSystemThemeKey).toBool());
  EXPECT_GE(builds, 1);
  // Only the lightness is compared, so the exact colours of the two themes can change without
  // breaking the test.
  EXPECT_GT(qApp->palette().color(QPalette::Window).lightness(), darkWindow.lightness());
  EXPECT_FALSE(find<SwitchButton>(page, "darkModeSwitch")->isChecked());

  // Changed elsewhere, the switch follows the box.
  theme()->switchTheme(true);
  EXPECT_TRUE(find<SwitchButton>(page, "darkModeSwitch")->isChecked());
  // Back to light, so the restart below has something to restore: an empty box would give the dark
  // theme.
  theme()->switchTheme(false);

  // The next start looks the same.
  reopen().show();
  EXPECT_FALSE(theme()->isDarkMode());
  EXPECT_FALSE(find<SwitchButton>(openSettings(), "darkModeSwitch")->isChecked());
}

TEST_F(SettingPageTest, TheColourSheetMarksTheCurrentColourAndSwitchesTheAppsColour) {
  SettingWidget& page = openSettings();
  click(find(page, "colorTile"));
  ASSERT_NE(overlay(), nullptr);
  const auto swatches = overlay()->findChildren<QAbstractButton*>(QStringLiteral("colorSwatch"));
  ASSERT_EQ(swatches.size(), 64);
  EXPECT_EQ(swatches.front()->property("colorName").toString(), QStringLiteral("Red"));
  EXPECT_EQ(swatches.back()->property("colorName").toString(), QStringLiteral("Pink"));
  // The eighth is taken of the window's width, not the sheet's: a window 480 wide gives swatches
  // of 60, although the sheet itself is 25 narrower on either side.
  EXPECT_EQ(swatches.front()->width(), app().width() / 8);
  QStringList selected;
  // Gathers each swatch marked as selected, so the comparison also fails if a second one is
  // marked.
  for (auto* swatch : swatches)
    if (swatch->property("selected").toBool())
      selected
          << QStringLiteral("%1 %2").arg(swatch->property("colorName").toString()).arg(swatch->property("hue").toInt());
  EXPECT_EQ(selected, QStringList{"Teal 400"});

  QAbstractButton* red700 = nullptr;
  // A name covers several hues, so both properties are needed to single out one swatch.
  for (auto* swatch : swatches)
    if (swatch->property("colorName") == QStringLiteral("Red") && swatch->property("hue") == 700) red700 = swatch;
  ASSERT_NE(red700, nullptr);
  red700->click();
  // The sheet need not be gone when click() returns, so the test runs the event loop until no
  // overlay is visible.
  EXPECT_TRUE(waitUntil([&] { return overlay() == nullptr; }));
  EXPECT_EQ(text(page, "colorTile", "subtitle"), QStringLiteral("Red, 700"));
  EXPECT_EQ(box()->get(MyTheme::kThemeColorKey).toText(), QStringLiteral("Red"));
  EXPECT_EQ(box()->get(MyTheme::kColorHueKey).toInt(), 700);
  EXPECT_EQ(AppTheme::currentThemeData(*theme()).iconColor, theme()->getColor(QStringLiteral("Red"), 700));

  reopen().show();
  EXPECT_EQ(text(openSettings(), "colorTile", "subtitle"), QStringLiteral("Red, 700"));
}

TEST_F(SettingPageTest, DismissingTheColourSheetChangesNothing) {
  SettingWidget& page = openSettings();
  click(find(page, "colorTile"));
  ASSERT_NE(overlay(), nullptr);
  // The point (5, 5) lies outside the sheet, which starts 25 in from the window's left edge, so
  // the click lands on the layer around it.
  QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(waitUntil([&] { return overlay() == nullptr; }));
  // Dismissing must not even write the default: the key stays absent, and the label still reads
  // Teal, 400.
  EXPECT_FALSE(box()->containsKey(MyTheme::kThemeColorKey));
  EXPECT_EQ(text(page, "colorTile", "subtitle"), QStringLiteral("Teal, 400"));
}

TEST_F(SettingPageTest, ChoosingALanguageStoresItAndTheWindowSpeaksIt) {
  SettingWidget& page = openSettings();
  auto* list = find<QComboBox>(page, "languageList");
  list->setCurrentIndex(3);
  // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
  // test sends the signal itself.
  emit list->activated(3);
  // The new texts may arrive after the signal returns, so the other labels are read once this one
  // has changed.
  ASSERT_TRUE(waitUntil([&] { return text(page, "languageTile") == QStringLiteral("Sprache"); }));
  EXPECT_EQ(box()->get(MyLocale::kLangKey).toText(), QStringLiteral("German"));
  EXPECT_EQ(app().state().locale().language(), QLocale::German);
  EXPECT_EQ(find<QComboBox>(page, "languageList")->currentText(), QStringLiteral("German"));
  auto* titles = find(page, "themeGroup")->findChild<QLabel*>(QStringLiteral("groupTitle"));
  EXPECT_EQ(titles->text(), QStringLiteral("Thema"));
  EXPECT_EQ(text(page, "changePasswordTile"), QStringLiteral("Passwort ändern"));
  EXPECT_EQ(text(page, "darkModeTile"), QStringLiteral("Dunkel-Modus"));

  reopen().show();
  EXPECT_EQ(app().state().locale().language(), QLocale::German);
  EXPECT_EQ(text(openSettings(), "modulesTile"), QStringLiteral("Veltrane-Module"));
}

TEST_F(SettingPageTest, TheVersionDialogListsTheReleaseNotesNewestFirst) {
  SettingWidget& page = openSettings();
  click(find(page, "productTile"));
  ASSERT_NE(overlay(), nullptr);
  auto* dialog = overlay()->findChild<QWidget*>(QStringLiteral("versionDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("versionTitle"))->text(), QStringLiteral(" Veltrane 2.4.16"));
  EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("makerEntry"))->findChild<QLabel*>()->text(),
            QStringLiteral("Created by Harrowfield"));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("releaseNotesHeading"))->text(),
            QStringLiteral("Release Notes :"));
  EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("releaseNotesScroll"))->height(), 300);

  const auto blocks = dialog->findChildren<QWidget*>(QStringLiteral("releaseNote"));
  // The sizes must agree before the loop uses one index for both lists, and the check for an empty
  // list keeps the loop from passing without comparing anything.
  ASSERT_EQ(blocks.size(), qsizetype(releaseNotes().size()));
  ASSERT_FALSE(blocks.isEmpty());
  for (qsizetype i = 0; i < blocks.size(); ++i) {
    // Block i is compared with entry i, so the dialog has to keep the order of releaseNotes().
    // That the newest comes first rests on that list.
    const ReleaseNotes& entry = releaseNotes().at(size_t(i));
    EXPECT_EQ(blocks[i]->findChild<QLabel*>(QStringLiteral("version"))->text(), entry.version);
    EXPECT_EQ(blocks[i]->findChild<QLabel*>(QStringLiteral("date"))->text(), entry.date);
    EXPECT_EQ(blocks[i]->findChild<QLabel*>(QStringLiteral("note"))->text(), entry.note);
  }

  // "Visit Us" opens the maker's page and leaves the dialog open; Esc closes it.
  click(dialog->findChild<QWidget*>(QStringLiteral("visitUsEntry")));
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched.front(), QUrl(SettingWidget::aboutAddress()));
  EXPECT_NE(overlay(), nullptr);
  QTest::keyClick(overlay(), Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return overlay() == nullptr; }));
}

TEST_F(SettingPageTest, VisitUsOpensOnlyWhatTheLauncherCanOpen) {
  SettingWidget& page = openSettings();
  click(find(page, "visitTile"));
  ASSERT_EQ(launcher->launched.size(), 1);
  EXPECT_EQ(launcher->launched.front().scheme(), QStringLiteral("https"));

  // With nothing launchable the call reports false, and the count stays at the one launch from the
  // click above.
  launcher->launchable = false;
  EXPECT_FALSE(SettingWidget::openAboutAddress(*launcher));
  EXPECT_EQ(launcher->launched.size(), 1);
}

TEST_F(SettingPageTest, TheUserGroupOpensThePasswordPageForTheSignedInLoginAndAsksBeforeSigningOut) {
  SettingWidget& page = openSettings();
  click(find(page, "changePasswordTile"));
  auto* password = qobject_cast<SetPasswordPage*>(currentPage());
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->property("user_id").toInt(), kLoginId);
  // Going back brings up the settings page again, whose next tile is clicked below.
  app().navigator().back();

  click(find(page, "modulesTile"));
  EXPECT_EQ(currentPage()->objectName(), QLatin1String(ModulesPage::kRouteName));
  app().navigator().back();

  click(find(page, "logoutTile"));
  auto* dialog = app().findChild<reactive::MessageDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), QStringLiteral("Logout!"));
  EXPECT_EQ(dialog->message(), QStringLiteral("Are you sure you want to log out?"));
  // Closing the question without an answer is not consent: the login flag must still be set.
  dialog->close();
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
}

// A language and the hue of every accent to try the group titles in: the deep hues are the hardest
// to read on the dark card. Each switch restyles the whole window, so the lighter hues are left to
// the colour-level test of every hue, and each pair is a test of its own.
struct TitleLook {
  const char* language;
  int hue;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TitleLook. Failures then show "Arabic 400" instead of the raw bytes of the struct.
void PrintTo(const TitleLook& look, std::ostream* os) { *os << look.language << ' ' << look.hue; }
class GroupTitles : public SettingPageTest, public testing::WithParamInterface<TitleLook> {};

// A group title stands at the end of its line on the card's gradient: on the darker end in English
// and on the lighter one in Arabic. Its text must read against what is painted under it there,
// sampled pixel by pixel from the card drawn with its titles and from its face alone.
TEST_P(GroupTitles, ReadOnThePartOfTheCardUnderThemInEveryAccent) {
  const char* language = GetParam().language;
  const int hue = GetParam().hue;
  SettingWidget& page = openSettings();
  theme()->switchTheme(true);
  // Adds up the differences of the three channels, from 0 for equal colours to 765 for black
  // against white. For example, (10, 20, 30) and (20, 20, 0) are 10 + 0 + 30 = 40 apart.
  const auto distance = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  auto* list = find<QComboBox>(page, "languageList");
  const int index = list->findText(QLatin1String(language));
  ASSERT_GE(index, 0);
  list->setCurrentIndex(index);
  emit list->activated(index);
  const bool rtl = QLatin1String(language) == QLatin1String("Arabic");
  // The direction shows that the language has arrived. For English the page already runs left to
  // right, so the wait can end at once.
  ASSERT_TRUE(waitUntil([&] { return page.isRightToLeft() == rtl; }));
  for (const QString& name : MyTheme::colorNames()) {
    SCOPED_TRACE(
        (QLatin1String(language) + QLatin1Char(' ') + name + QLatin1Char(' ') + QString::number(hue)).toStdString());
    theme()->switchColor(name, hue);
    QCoreApplication::processEvents();
    // Each title over its card as painted with it, and the card's face alone: what is under the text.
    int measured = 0;
    for (QLabel* title : page.content()->findChildren<QLabel*>(QStringLiteral("groupTitle"))) {
      // Relies on the title sitting two levels below its card. If that nesting changes, the
      // assertion stops the test before the card is used.
      auto* card = qobject_cast<GradientCard*>(title->parentWidget()->parentWidget());
      ASSERT_NE(card, nullptr) << title->text().toStdString();
      const QImage shown = card->grab().toImage();
      // The second image needs the same size and pixel ratio as the first, because the two are
      // compared at equal coordinates.
      QImage under(shown.size(), QImage::Format_ARGB32_Premultiplied);
      under.setDevicePixelRatio(shown.devicePixelRatio());
      under.fill(Qt::transparent);
      // Leaving out DrawChildren paints the card without its child widgets, so the title is
      // missing and the gradient beneath it shows.
      card->render(&under, QPoint(), QRegion(), QWidget::DrawWindowBackground);
      const double dpr = shown.devicePixelRatio();
      // Widget positions are in logical units but the image is in device pixels. At a ratio of 2,
      // a title at (12, 8) sized 100 by 20 covers 200 by 40 pixels from (24, 16).
      const QRect area(title->mapTo(card, QPoint()) * dpr, title->size() * dpr);
      // The ink: the pixel the text changed most; the text: every pixel it changed.
      QRgb ink = 0;
      // Starting below zero lets the first pixel set the ink even when it does not differ at all.
      int farthest = -1;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (const int d = distance(shown.pixel(x, y), under.pixel(x, y)); d > farthest)
            farthest = d, ink = shown.pixel(x, y);
      // Black on white has a contrast ratio of 21, the highest there is, so a lower measured value
      // replaces it.
      double worst = 21;
      int textPixels = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (distance(shown.pixel(x, y), under.pixel(x, y)) > 24) {
            ++textPixels;
            worst = std::min(worst, ThemeData::contrast(QColor(ink), QColor(under.pixel(x, y))));
          }
      // Without enough text pixels, worst would keep its starting value and the contrast check
      // would pass with no text measured.
      ASSERT_GT(textPixels, 20) << title->text().toStdString();
      EXPECT_GE(worst, 4.5) << title->text().toStdString() << " in " << QColor(ink).name().toStdString();
      ++measured;
    }
    // Guards against a lookup that finds no titles, which would skip the measurements for this
    // accent.
    ASSERT_GE(measured, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(SettingPageTest, GroupTitles,
                         testing::Values(TitleLook{"English", 700}, TitleLook{"Arabic", 400}, TitleLook{"Arabic", 700}),
                         [](const testing::TestParamInfo<TitleLook>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ from each other: these become English700, Arabic400 and
                           // Arabic700.
                           return std::string(info.param.language) + std::to_string(info.param.hue);
                         });

TEST_F(SettingPageTest, GrabsOfThePageInTheDarkAndTheLightTheme) {
  SettingWidget& page = openSettings();
  QCoreApplication::processEvents();
  // The box is empty here, so the page opens in the dark theme and needs no switch before the
  // first grab.
  const QImage dark = app().grab().toImage();
  dark.save(grabPath(QStringLiteral("settings-page-dark")));
  theme()->switchTheme(false);
  QCoreApplication::processEvents();
  const QImage light = app().grab().toImage();
  light.save(grabPath(QStringLiteral("settings-page-light")));

  // The theme card's face: the dark table's gradient, then white to the canvas colour.
  QWidget* card = find(page, "themeGroup");
  ASSERT_NE(card, nullptr);
  // A point at half the card's width and 4 below its top, turned into image pixels. The same point
  // is read in both grabs, so the card must not move between the themes.
  const QPoint corner = card->mapTo(&app(), QPoint(card->width() / 2, 4)) * dark.devicePixelRatio();
  EXPECT_LT(dark.pixelColor(corner).lightness(), 128);
  EXPECT_GT(light.pixelColor(corner).lightness(), 200);

  // The colour sheet sits 25 in from the window's left, right and bottom edges.
  click(find(page, "colorTile"));
  ASSERT_NE(overlay(), nullptr);
  const QRect panel = overlay()->panel()->geometry();
  EXPECT_EQ(panel.left(), 25);
  // QRect::right() is the last column inside the rectangle, hence the extra 1: with a window 480
  // wide it is 454, and 480 - 454 - 1 = 25. The bottom edge works the same way.
  EXPECT_EQ(app().width() - panel.right() - 1, 25);
  EXPECT_EQ(app().height() - panel.bottom() - 1, 25);
  app().grab().save(grabPath(QStringLiteral("settings-colour-sheet-light")));
  // Closes the sheet first, so the product tile is free to be clicked and overlay layers do not
  // pile up in the next grab.
  QTest::keyClick(overlay(), Qt::Key_Escape);
  theme()->switchTheme(true);
  click(find(page, "productTile"));
  app().grab().save(grabPath(QStringLiteral("settings-version-dialog-dark")));
}

}  // namespace
