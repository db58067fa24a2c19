/*
 * Drives the real root window through start-up, theme, colour and language changes and page
 * pushes, and checks the outcome in routes, palettes, widget texts and pixel grabs. RootWindow
 * owns the window and resets process-wide settings after closing it; LiveScreens adds a signed-in
 * user with records and the helpers that make two grabs comparable. Tests change the look through
 * the MyTheme and MyLocale services and let the event loop run before they read translated texts
 * or pixels. Stored settings outlive a window, so persistence is shown with reopen(), which
 * repeats start-up and builds a new window.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMovie>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/constants/app_global.h"
#include "app/ui/app/app.h"
#include "app/ui/app/app_state.h"
#include "app/ui/icons/icon_glyph.h"
#include "app/ui/pages/under_development/under_development.h"
#include "app/ui/view/drawer/drawer_view.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "boxstore/box.h"
#include "grab_path.h"
#include "ink.h"
#include "helpers/box_functions.h"
#include "l10n/app_localizations.h"
#include "navigation/page_factories.h"
#include "navigation/routes.h"
#include "posted_work.h"
#include "reactive/navigator.h"
#include "shell_fixture.h"

namespace {

// The window is not made in SetUp, so a test can store preferences or records before calling
// open(). currentRoute() and currentPlaceholder() go straight through app_, so they need an open
// window.
class RootWindow : public ShellFixture {
 protected:
  void TearDown() override {
    app_.reset();
    // Process-wide settings the window changed.
    QLocale::setDefault(QLocale(QLocale::English));
    // The direction belongs to the application and not to the window, so a test that ended in
    // Arabic would otherwise lay out the next one from right to left.
    qApp->setLayoutDirection(Qt::LeftToRight);
    ShellFixture::TearDown();
  }
  // The new window is built before the assignment destroys an older one, so calling this with a
  // window still open would have two alive for a moment. reopen() resets app_ first for that
  // reason.
  App& open() {
    app_ = std::make_unique<App>();
    return *app_;
  }
  // A new process: the window goes, start-up runs again, a new window opens.
  App& reopen() {
    // References and page pointers taken from the old window dangle from here on; a test goes on
    // with app_ or with the returned reference.
    app_.reset();
    restart();
    return open();
  }
  // Looked up on each call and not kept, so after reopen() a test reads what the locator holds now
  // and not an instance from before the restart.
  static std::shared_ptr<MyTheme> theme() { return reactive::ServiceLocator::instance().get<MyTheme>(); }
  static std::shared_ptr<MyLocale> locale() { return reactive::ServiceLocator::instance().get<MyLocale>(); }
  QString currentRoute() const { return app_->navigator().current()->objectName(); }
  // Null when the current page is of another type; tests that dereference the result have pushed
  // an UnderDevelopment page first.
  UnderDevelopment* currentPlaceholder() const { return qobject_cast<UnderDevelopment*>(app_->navigator().current()); }

  std::unique_ptr<App> app_;
};

TEST_F(RootWindow, FirstStartShowsTheServerPageAndAppliesTheStoredNumberFormatWhenReady) {
  prefs()->preferences->setInt("number_format", 2);
  App& app = open();
  EXPECT_EQ(app.windowTitle(), "VELTRANE");
  EXPECT_EQ(appNavigator(), &app.navigator());
  EXPECT_EQ(currentRoute(), "ServerPage");
  EXPECT_EQ(app.homePage(), app.navigator().current());

  // The stored format is 2, but the global is set to 1 after the window is built. Reading 2 below
  // therefore proves that showing the window and handling its events applied the preference, not
  // its constructor.
  setUserNumberFormat(1);
  app.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(gUserNumberFormat.id, 2);
  EXPECT_EQ(gUserNumberFormat.value, "de_DE");

  app_.reset();
  EXPECT_EQ(appNavigator(), nullptr) << "the navigator leaves with its window";
}

TEST_F(RootWindow, ThemeAndColourAreStoredAppliedAndReRunTheHomeDecision) {
  App& app = open();
  const QColor tealDark = qApp->palette().color(QPalette::Highlight);
  EXPECT_LT(qApp->palette().color(QPalette::Window).lightness(), 128) << "dark by default";

  // This changes the stored state without telling the window, so the server page stays until
  // something triggers a rebuild. The colour switch below does, and the home decision then finds a
  // server but no sign-in.
  chooseServer(false);
  EXPECT_EQ(currentRoute(), "ServerPage") << "nothing rebuilt yet";
  int builds = 0;
  // Connected after the first build, so the counter sees just what the colour switch causes:
  // exactly one rebuild.
  QObject::connect(&app.state(), &AppState::built, [&] { ++builds; });
  theme()->switchColor("Red", 200);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(currentRoute(), "LoginPage") << "the home decision ran again";
  const QColor redDark = qApp->palette().color(QPalette::Highlight);
  EXPECT_NE(redDark, tealDark);

  theme()->switchTheme(false);
  EXPECT_GT(qApp->palette().color(QPalette::Window).lightness(), 128);
  const QColor redLight = qApp->palette().color(QPalette::Highlight);

  // A page pushed over the home page stays where it is.
  app.navigator().push(new UnderDevelopment("Settings"));
  // The rebuild may replace the home page underneath, but the pushed page has to stay on top:
  // depth 2 is home plus "Settings".
  theme()->switchColor("Blue", 400);
  EXPECT_EQ(currentPlaceholder()->title(), "Settings");
  EXPECT_EQ(app.navigator().depth(), 2);
  // Back to Red 200 on the light theme, the state in which redLight was read, so that the palette
  // after reopen() can be compared with it.
  theme()->switchColor("Red", 200);

  const auto settings = openSettingsBox();
  EXPECT_EQ(settings->get(QString("themeColor")).toText(), "Red");

  reopen();
  EXPECT_EQ(theme()->colorName(), "Red");
  EXPECT_EQ(theme()->colorHue(), 200);
  EXPECT_FALSE(theme()->isDarkMode());
  EXPECT_EQ(qApp->palette().color(QPalette::Highlight), redLight);
  EXPECT_EQ(currentRoute(), "LoginPage");
}

// The darkest and lightest lightness of a button's icon.
std::pair<int, int> iconLightness(const QToolButton& button) {
  const QImage image = button.icon().pixmap(button.iconSize()).toImage();
  // Both limits start at the wrong end, so the first counted pixel sets both of them.
  int darkest = 255, lightest = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Edge pixels are blended with transparency and say little about the icon's colour, so
      // pixels with an alpha below 200 of 255 are left out.
      if (c.alpha() < 200) continue;
      darkest = std::min(darkest, c.lightness());
      lightest = std::max(lightest, c.lightness());
    }
  return {darkest, lightest};
}

TEST_F(RootWindow, AppBarIconsFollowTheThemeAndTheBackArrowTheDirection) {
  App& app = open();
  app.show();
  app.navigator().push(new UnderDevelopment("Settings"));
  QCoreApplication::processEvents();
  const auto* bar = app.navigator().current()->findChild<AppBar*>();
  ASSERT_NE(bar, nullptr);
  // The darkest pixel being light means that the whole icon is light. After the switch the test
  // reads the lightest pixel instead, which being dark means that the whole icon is dark.
  EXPECT_GT(iconLightness(*bar->menuButton()).first, 128) << "light icons on the dark theme";
  theme()->switchTheme(false);
  QCoreApplication::processEvents();
  EXPECT_LT(iconLightness(*bar->menuButton()).second, 128) << "dark icons on the light theme";

  // Taken after the theme switch, so both pictures of the arrow have the same colour and differ in
  // direction alone. The comparison below is exact to the pixel, against a horizontal flip.
  const QImage leftToRight = bar->backButton()->icon().pixmap(bar->backButton()->iconSize()).toImage();
  locale()->switchLocal("Arabic");
  QCoreApplication::processEvents();
  const QImage rightToLeft = bar->backButton()->icon().pixmap(bar->backButton()->iconSize()).toImage();
  EXPECT_EQ(rightToLeft, leftToRight.mirrored(true, false)) << "the back arrow points to the leading edge";
}

TEST_F(RootWindow, LanguageSwitchTranslatesAppAndQtTextsAndTurnsArabicRightToLeft) {
  App& app = open();
  app.show();
  // Finds the label anew on each call, because the home page may have been rebuilt, and goes
  // through app_ because `app` no longer refers to a live window after reopen().
  const auto subtitle = [this] { return app_->navigator().current()->findChild<QLabel*>("headerSubtitle")->text(); };
  const QString english = AppLocalizations("en").initialSetup();
  EXPECT_EQ(subtitle(), english);
  // This text is looked up in Qt's own translation context, so it changes only if Qt's catalogue
  // is switched along with the program's.
  const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  EXPECT_EQ(qtCancel(), "Cancel");

  locale()->switchLocal("German");
  QCoreApplication::processEvents();
  EXPECT_EQ(QLocale().language(), QLocale::German);
  EXPECT_EQ(subtitle(), AppLocalizations("de").initialSetup());
  EXPECT_NE(subtitle(), english);
  EXPECT_EQ(qtCancel(), "Abbrechen") << "Qt's own texts follow";
  EXPECT_EQ(qApp->layoutDirection(), Qt::LeftToRight);

  // A page built before the switch changes language too.
  app.navigator().push(new UnderDevelopment("Settings"));
  locale()->switchLocal("Arabic");
  QCoreApplication::processEvents();
  EXPECT_EQ(currentPlaceholder()->notice(), QString::fromUtf8("لا امتيازات"));
  EXPECT_EQ(qApp->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(app.layoutDirection(), Qt::RightToLeft);

  // Arabic is still in force here, so the fallback has to bring back the left-to-right direction
  // as well as the English texts.
  locale()->switchLocal("Klingon");
  QCoreApplication::processEvents();
  EXPECT_EQ(currentPlaceholder()->notice(), "No Privileges") << "a name outside the list is English";
  EXPECT_EQ(qApp->layoutDirection(), Qt::LeftToRight);

  locale()->switchLocal("Arabic");
  // The box keeps the language's name and not a locale code, so the new window has to turn
  // "Arabic" back into a locale at start-up.
  EXPECT_EQ(openSettingsBox()->get(QString("lang")).toText(), "Arabic");
  reopen();
  EXPECT_EQ(app_->state().locale().language(), QLocale::Arabic);
  EXPECT_EQ(qApp->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(subtitle(), AppLocalizations("ar").initialSetup());
}

TEST_F(RootWindow, FirstScreenGrabsShowTextInEveryLanguageAndTheme) {
  // QImage::save does not create missing directories, so the folder must exist before the first
  // grab is written.
  QDir().mkpath(VELTRANE_GRAB_DIR);
  App& app = open();
  app.resize(900, 600);
  app.show();
  for (const char* language : {"English", "Arabic", "Dutch", "German"}) {
    for (const bool dark : {true, false}) {
      SCOPED_TRACE(testing::Message() << language << (dark ? " dark" : " light"));
      locale()->switchLocal(language);
      theme()->switchTheme(dark);
      QCoreApplication::processEvents();
      QWidget* page = app.navigator().current();
      ASSERT_EQ(page->objectName(), "ServerPage");
      const QImage grab = app.grab().toImage();
      ASSERT_TRUE(grab.save(QString("%1/first_screen_%2_%3.png")
                                .arg(VELTRANE_GRAB_DIR, QString(language).toLower(), dark ? "dark" : "light")));
      // A pixel two in from the bottom left corner stands for the page's background; it must be
      // dark exactly when the dark theme is on.
      EXPECT_EQ(grab.pixelColor(2, grab.height() - 2).lightness() < 128, dark);

      const auto* title = page->findChild<QLabel*>("headerTitle");
      const auto* subtitle = page->findChild<QLabel*>("headerSubtitle");
      EXPECT_GT(inkOf(grab, *title).pixels, 100);
      EXPECT_GT(inkOf(grab, *subtitle).pixels, 100);
      // The host field's label (inside its frame) starts at the leading edge: the right one in
      // Arabic.
      const auto* field = page->findChild<QWidget*>("hostField");
      const Ink fieldInk = inkOf(grab, *field, 6);
      EXPECT_GT(fieldInk.pixels, 30);
      // The ink is measured in pixels of the grab, while the field's width is in
      // device-independent units, hence the ratio: a field 300 wide at ratio 2 has its middle at
      // 300 * 2 / 2 = 300 grab pixels.
      const int middle = fieldInk.meanX();
      if (QString(language) == "Arabic") EXPECT_GT(middle, field->width() * grab.devicePixelRatio() / 2);
      else EXPECT_LT(middle, field->width() * grab.devicePixelRatio() / 2);
    }
  }
}

}  // namespace

namespace {

// The colour a glyph is drawn in: the most common colour of its grab other than the background
// (its corner).
QColor glyphColour(QWidget& glyph) {
  // Smoothed edges produce many blended colours with few pixels each, so the most frequent colour
  // is that of the solid strokes. The corner pixel has to be background for this to work.
  const QImage image = glyph.grab().toImage();
  QMap<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) ++counts[image.pixel(x, y)];
  // Only a strictly larger count replaces the best one, so a tie goes to the colour with the lower
  // value, which QMap visits first. A grab of a single colour leaves the map empty and yields
  // black.
  QRgb best = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      best = it.key();
    }
  return QColor(best);
}

// Every test here starts signed in, with two privileged modules of which module 1 is selected.
// Section 153 and page 575 exist but are not selected.
class LiveScreens : public RootWindow {
 protected:
  void SetUp() override {
    RootWindow::SetUp();
    // Has to come before the add calls below, as it opens the boxes they write to.
    chooseServer(true);
    auto& store = *prefs()->preferences;
    store.setString("name", "Dana Demo");
    store.setString("title", "Facility Manager");
    store.setString("create_time", "2024-01-15 09:30:00");
    store.setString("update_time", "2024-03-01 14:05:00");
    // An address that is never fetched: the logos show their error icon at once, not a spinner.
    store.setString("logo_url", "http://127.0.0.1/logo.png");
    addModule(1, "Dashboards", true);
    addModule(12, "Locations");
    addPrivilege(1);
    addPrivilege(12);
    addSection(153, 1, "Overview");
    addPage(575, 153, "Water");
  }
  // The look is put back while the window is still alive, because RootWindow::TearDown destroys
  // it; a test without a window skips the step.
  void TearDown() override {
    // The process-wide look as the next test expects it: dark, English.
    if (app_) {
      theme()->switchTheme(true);
      locale()->switchLocal("English");
    }
    RootWindow::TearDown();
  }
  // Events handled, no focus and the pointer off the controls, so that two grabs differ only in
  // what the screens draw.
  void settle() {
    // Posted work is finished first, so that clearing the focus and moving the pointer act on the
    // final widgets. The last processEvents handles the events that these two steps cause
    // themselves.
    EXPECT_TRUE(finishPostedWork());
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    if (app_) QTest::mouseMove(app_.get(), QPoint(app_->width() / 2, app_->height() - 2));
    QCoreApplication::processEvents();
  }
  // The window as drawn with every playing picture at its first frame: pictures play on the
  // wall clock, so two grabs taken apart would differ by how busy the machine is.
  QImage grabStill(QWidget& window) {
    for (QMovie* movie : window.findChildren<QMovie*>()) {
      // Paused before the jump, because settle() below runs the event loop and a playing movie
      // would move on from frame 0 before the grab. The movies stay paused afterwards.
      movie->setPaused(true);
      movie->jumpToFrame(0);
    }
    settle();
    return window.grab().toImage();
  }
  // Gives null if the bar has no drawer once events are handled, which callers assert on. The page
  // must contain an AppBar, since the lookup is used unchecked.
  SideDrawer* openDrawer(reactive::Page* page) {
    auto* bar = page->findChild<AppBar*>();
    bar->openDrawer();
    settle();
    return bar->drawer();
  }
};

TEST_F(LiveScreens, TheDrawerFollowsThemeAndLanguageChangedFromItsSettings) {
  App& app = open();
  app.resize(900, 700);
  app.show();
  settle();
  SideDrawer* drawer = openDrawer(app.navigator().current());
  ASSERT_TRUE(drawer);
  auto* settingsIcon = drawer->findChild<QWidget*>("settingsEntry")->findChild<IconGlyph*>();
  ASSERT_TRUE(settingsIcon);
  EXPECT_GT(glyphColour(*settingsIcon).lightness(), 128) << "a light icon on the dark theme";

  // Settings from the open drawer closes it; dark mode off, Arabic, back: the page as it was,
  // and the drawer opened again follows both.
  QTest::mouseClick(drawer->findChild<QWidget*>("settingsEntry"), Qt::LeftButton);
  ASSERT_EQ(app.navigator().current()->objectName(), "SettingPage");
  // Both changes happen while the settings page covers the home page, so the home page has to take
  // them on while it is hidden.
  theme()->switchTheme(false);
  locale()->switchLocal("Arabic");
  settle();
  app.navigator().back();
  settle();
  EXPECT_EQ(app.navigator().current()->findChild<AppBar*>()->drawer(), nullptr) << "Back finds the drawer closed";
  drawer = openDrawer(app.navigator().current());
  ASSERT_TRUE(drawer);
  EXPECT_EQ(drawer->findChild<QLabel*>("favouritesTitle")->text(), QString::fromUtf8("المفضلة الخاصة بك (0)"));
  EXPECT_EQ(drawer->findChild<QLabel*>("modulesTitle")->text(), QString::fromUtf8("وحدات"));
  const auto entryText = [&](const char* name) {
    return drawer->findChild<QWidget*>(name)->findChild<QLabel*>("rowText")->text();
  };
  EXPECT_EQ(entryText("settingsEntry"), QString::fromUtf8("الإعدادات"));
  EXPECT_EQ(entryText("logoutEntry"), QString::fromUtf8("تسجيل الخروج"));
  // The icon found earlier belonged to the drawer that has since closed, so it is looked up again
  // in the new one.
  settingsIcon = drawer->findChild<QWidget*>("settingsEntry")->findChild<IconGlyph*>();
  // Matching the drawer's palette is not enough on its own: a drawer that kept its old palette
  // would pass too. The lightness check that follows rules this out.
  EXPECT_EQ(glyphColour(*settingsIcon), drawer->palette().color(QPalette::WindowText));
  EXPECT_LT(glyphColour(*settingsIcon).lightness(), 128) << "a dark icon on the light theme";
  // Right to left: the drawer moved to the right edge.
  EXPECT_EQ(drawer->mapTo(&app, QPoint(0, 0)).x() + drawer->width(),
            app.centralWidget()->mapTo(&app, QPoint(0, 0)).x() + app.centralWidget()->width());
}

// A screen that is open while the theme and the language change looks exactly like the same
// screen opened afterwards.
TEST_F(LiveScreens, EveryScreenOpenDuringAThemeAndLanguageChangeLooksLikeOneOpenedAfter) {
  App& app = open();
  app.resize(900, 700);
  app.show();
  settle();
  // `make` runs twice for each screen: once before the change, for the page that lives through it,
  // and once after, for the reference page.
  struct Screen {
    const char* name;
    std::function<reactive::Page*()> make;
    // Whether the two grabs are taken with the page's drawer open.
    bool drawer = false;
  };
  const std::vector<Screen> screens{
      {"server", makeServerPage},
      {"sign-in", [] { return makeLoginPage(false); }},
      {"modules", makeModulesPage},
      {"under-development", [] { return makeUnderDevelopment("Overview / Water"); }, true},
      {"settings", makeSettingPage},
      {"password", [] { return makeSetPasswordPage(1001); }},
      {"welcome", makeWelcomePage, true},
      {"features", makeFeaturesPage},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    // The round before ended light and in Arabic. Without this reset the page would be built in
    // the final look, and there would be no change for it to live through.
    theme()->switchTheme(true);
    locale()->switchLocal("English");
    settle();
    reactive::Page* open = screen.make();
    app.navigator().push(open);
    settle();
    if (screen.drawer) {
      ASSERT_TRUE(openDrawer(open));
    }

    theme()->switchTheme(false);
    locale()->switchLocal("Arabic");
    settle();
    // Grabbed before the second page is pushed, which would cover this one.
    const QImage lived = grabStill(app);

    // Built with the light theme and Arabic already in force, so it shows how the screen should
    // look.
    reactive::Page* fresh = screen.make();
    app.navigator().push(fresh);
    settle();
    if (screen.drawer) {
      ASSERT_TRUE(openDrawer(fresh));
    }
    const QImage made = grabStill(app);
    if (lived != made) {
      lived.save(grabPath(QStringLiteral("live_%1_lived").arg(screen.name)));
      made.save(grabPath(QStringLiteral("live_%1_made").arg(screen.name)));
    }
    EXPECT_TRUE(lived == made) << "grabs kept in " VELTRANE_GRAB_DIR;
    // Two pages were pushed in this round, so two steps back return to the home page, and the next
    // screen starts from the same depth.
    app.navigator().back();
    app.navigator().back();
    settle();
  }
}

}  // namespace
