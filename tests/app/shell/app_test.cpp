#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QToolButton>

#include "app/constants/app_global.h"
#include "app/ui/app/app.h"
#include "app/ui/app/app_state.h"
#include "app/ui/pages/under_development/under_development.h"
#include "app/ui/widget/app_bar.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "boxstore/box.h"
#include "helpers/box_functions.h"
#include "l10n/app_localizations.h"
#include "navigation/routes.h"
#include "reactive/navigator.h"
#include "shell_fixture.h"

namespace {

class RootWindow : public ShellFixture {
 protected:
  void TearDown() override {
    app_.reset();
    // Process-wide settings the window changed.
    QLocale::setDefault(QLocale(QLocale::English));
    qApp->setLayoutDirection(Qt::LeftToRight);
    ShellFixture::TearDown();
  }
  App& open() {
    app_ = std::make_unique<App>();
    return *app_;
  }
  // A new process: the window goes, start-up runs again, a new window opens.
  App& reopen() {
    app_.reset();
    restart();
    return open();
  }
  static std::shared_ptr<MyTheme> theme() { return reactive::ServiceLocator::instance().get<MyTheme>(); }
  static std::shared_ptr<MyLocale> locale() { return reactive::ServiceLocator::instance().get<MyLocale>(); }
  QString currentRoute() const { return app_->navigator().current()->objectName(); }
  UnderDevelopment* currentPlaceholder() const { return qobject_cast<UnderDevelopment*>(app_->navigator().current()); }

  std::unique_ptr<App> app_;
};

// The pixels of a widget as they show in the window, and where they differ from its
// most common colour (the background).
struct Ink {
  int pixels = 0;
  QRect bounds;
  qint64 xSum = 0;
  // Where the ink's weight lies: a thin cursor barely moves it.
  int meanX() const { return pixels ? int(xSum / pixels) : 0; }
};
// `inset` leaves out a frame of that many pixels around the widget's edge.
Ink inkOf(const QImage& window, const QWidget& widget, int inset = 0) {
  const QRect area(widget.mapTo(widget.window(), QPoint(0, 0)) * window.devicePixelRatio(),
                   widget.size() * window.devicePixelRatio());
  const int margin = qRound(inset * window.devicePixelRatio());
  const QImage image = window.copy(area.adjusted(margin, margin, -margin, -margin));
  QMap<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb background = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      // Well beyond the faint user image behind the notice.
      if (qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) +
              qAbs(qBlue(c) - qBlue(background)) > 120) {
        ++ink.pixels;
        ink.xSum += x;
        ink.bounds |= QRect(x, y, 1, 1);
      }
    }
  return ink;
}

TEST_F(RootWindow, FirstStartShowsTheServerPageAndAppliesTheStoredNumberFormatWhenReady) {
  prefs()->preferences->setInt("number_format", 2);
  App& app = open();
  EXPECT_EQ(app.windowTitle(), "VELTRANE");
  EXPECT_EQ(appNavigator(), &app.navigator());
  EXPECT_EQ(currentRoute(), "ServerPage");
  EXPECT_EQ(app.homePage(), app.navigator().current());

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

  chooseServer(false);
  EXPECT_EQ(currentRoute(), "ServerPage") << "nothing rebuilt yet";
  int builds = 0;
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
  theme()->switchColor("Blue", 400);
  EXPECT_EQ(currentPlaceholder()->title(), "Settings");
  EXPECT_EQ(app.navigator().depth(), 2);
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
  int darkest = 255, lightest = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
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
  EXPECT_GT(iconLightness(*bar->menuButton()).first, 128) << "light icons on the dark theme";
  theme()->switchTheme(false);
  QCoreApplication::processEvents();
  EXPECT_LT(iconLightness(*bar->menuButton()).second, 128) << "dark icons on the light theme";

  const QImage leftToRight = bar->backButton()->icon().pixmap(bar->backButton()->iconSize()).toImage();
  locale()->switchLocal("Arabic");
  QCoreApplication::processEvents();
  const QImage rightToLeft = bar->backButton()->icon().pixmap(bar->backButton()->iconSize()).toImage();
  EXPECT_EQ(rightToLeft, leftToRight.mirrored(true, false)) << "the back arrow points to the leading edge";
}

TEST_F(RootWindow, LanguageSwitchTranslatesAppAndQtTextsAndTurnsArabicRightToLeft) {
  App& app = open();
  app.show();
  const auto subtitle = [this] { return app_->navigator().current()->findChild<QLabel*>("headerSubtitle")->text(); };
  const QString english = AppLocalizations("en").initialSetup();
  EXPECT_EQ(subtitle(), english);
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

  locale()->switchLocal("Klingon");
  QCoreApplication::processEvents();
  EXPECT_EQ(currentPlaceholder()->notice(), "No Privileges") << "a name outside the list is English";
  EXPECT_EQ(qApp->layoutDirection(), Qt::LeftToRight);

  locale()->switchLocal("Arabic");
  EXPECT_EQ(openSettingsBox()->get(QString("lang")).toText(), "Arabic");
  reopen();
  EXPECT_EQ(app_->state().locale().language(), QLocale::Arabic);
  EXPECT_EQ(qApp->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(subtitle(), AppLocalizations("ar").initialSetup());
}

TEST_F(RootWindow, FirstScreenGrabsShowTextInEveryLanguageAndTheme) {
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
      const int middle = fieldInk.meanX();
      if (QString(language) == "Arabic")
        EXPECT_GT(middle, field->width() * grab.devicePixelRatio() / 2);
      else
        EXPECT_LT(middle, field->width() * grab.devicePixelRatio() / 2);
    }
  }
}

}  // namespace
