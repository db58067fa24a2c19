/*
 * Checks that every accent gives light and dark themes whose text can be read and whose colours
 * keep the accent's hue. MyTheme holds the choice kept in the settings box, AppTheme turns it into
 * a ThemeData, and the tests either measure those colours directly or paint a small window and
 * measure its pixels. Painting goes two ways: with the theme's palette on one window, or with
 * apply(), which changes the whole application. The application's sheet and palette are therefore
 * shared state that the fixture clears or saves before each test and restores afterwards.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "settings_box_fixture.h"

namespace {

// The application's style sheet outranks a widget's palette, and a test that built the main window
// leaves the sheet of its theme on the application: each test here starts without one and leaves
// the sheet and palette it found.
class AppThemeTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    qApp->setStyleSheet(QString());
  }
  void TearDown() override {
    qApp->setStyleSheet(savedSheet_);
    QApplication::setPalette(savedPalette_);
    // The base class goes last, after the application has its own look back.
    SettingsBoxTest::TearDown();
  }

 private:
  // Members are initialised when the test object is constructed, before SetUp() empties the sheet,
  // so both hold what the test found.
  const QString savedSheet_ = qApp->styleSheet();
  const QPalette savedPalette_ = QApplication::palette();
};

// A bold label on a filled window, drawn with the theme's palette.
QImage paintSample(const ThemeData& data) {
  QWidget window;
  window.setPalette(data.palette());
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel(QStringLiteral("Theme"), &window);
  QFont font = label->font();
  // Thick strokes have pixels in the full text colour; thin ones could consist of nothing but edge
  // blends, and the measured contrast would come out too low.
  font.setPixelSize(28);
  font.setBold(true);
  label->setFont(font);
  layout->addWidget(label);
  window.resize(160, 60);
  // grab() renders the window without showing it.
  return window.grab().toImage();
}

// A group title in the accent on a filled window, drawn as the application's style sheet says.
void addAccentTitle(QWidget& window) {
  window.setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(&window);
  auto* title = new QLabel(QStringLiteral("Theme"), &window);
  // The application's style sheet picks out accent titles by this property. It is set before the
  // label is first painted, so the style need not be refreshed for it.
  title->setProperty("accent", true);
  QFont font = title->font();
  font.setPixelSize(28);
  title->setFont(font);
  layout->addWidget(title);
  window.resize(160, 60);
}

TEST_F(AppThemeTest, ModeFollowsFlags) {
  struct Case {
    bool darkMode, useSystem;
    ThemeMode mode;
  };
  // The system flag wins: with it set, the mode is System whatever darkMode says.
  for (const Case& c : {Case{true, false, ThemeMode::Dark}, Case{false, false, ThemeMode::Light},
                        Case{true, true, ThemeMode::System}, Case{false, true, ThemeMode::System}}) {
    box_->putAll({{"darkMode", c.darkMode}, {"useSystemTheme", c.useSystem}});
    EXPECT_EQ(AppTheme::themeMode(MyTheme(box_)), c.mode) << c.darkMode << c.useSystem;
  }
}

TEST_F(AppThemeTest, EveryAccentGivesLegibleSchemesThatKeepItsHue) {
  MyTheme theme(box_);
  QStringList names = MyTheme::colorNames();
  // White is tested for legibility too, but has no hue to keep, so the hue checks below skip it.
  names.append(QStringLiteral("White"));
  for (const QString& name : names) {
    // These are shades of the named colour, not angles on the colour wheel.
    for (int hue : {100, 200, 400, 700}) {
      theme.switchColor(name, hue);
      const QColor accent = theme.currentColor();
      const ThemeData light = AppTheme::lightTheme(theme), dark = AppTheme::darkTheme(theme);
      EXPECT_FALSE(light.dark);
      EXPECT_TRUE(dark.dark);
      for (const ThemeData* d : {&light, &dark}) {
        SCOPED_TRACE((name + " " + QString::number(hue) + (d->dark ? " dark" : " light")).toStdString());
        EXPECT_EQ(d->iconColor, accent);
        EXPECT_EQ(d->seed, accent);
        EXPECT_GE(contrast(d->onSurface, d->surface), 7.0);
        EXPECT_GE(contrast(d->onPrimary, d->primary), 4.5);
        EXPECT_GE(contrast(d->onPrimaryContainer, d->primaryContainer), 4.5);
        EXPECT_GE(contrast(d->onSurfaceVariant, d->surfaceVariant), 4.5);
        EXPECT_GE(contrast(d->primary, d->surface), 3.0);
        if (name != QLatin1String("White")) {
          // Same hue family as the accent (hue differences wrap at 360).
          const int diff = std::abs(d->primary.hslHue() - accent.hslHue());
          // Hues of 350 and 10 differ by 340 when subtracted, but min(340, 20) gives the true
          // distance of 20.
          EXPECT_LE(std::min(diff, 360 - diff), 30);
          // A nearly grey primary could match the hue and still not look like the accent, so it
          // must have some saturation, on a scale up to 255.
          EXPECT_GT(d->primary.hslSaturation(), 60);
        }
      }
      // Lightness runs from 0 to 255, so the dark surface is close to black and the light one
      // close to white for every accent.
      EXPECT_LT(dark.surface.lightness(), 40);
      EXPECT_GT(light.surface.lightness(), 240);
    }
  }
}

TEST_F(AppThemeTest, DarkAndLightPaintDifferentLegibleWindows) {
  MyTheme theme(box_);
  const ThemeData dark = AppTheme::darkTheme(theme);
  // From here on currentThemeData() gives the light theme; the dark one above was asked for by
  // name.
  theme.switchTheme(false);
  const ThemeData light = AppTheme::currentThemeData(theme);

  const QImage darkImage = paintSample(dark), lightImage = paintSample(light);
  // The pixel near the corner lies in the layout's margin, clear of the text, and so shows the
  // bare background.
  const QColor darkBack = darkImage.pixelColor(2, 2), lightBack = lightImage.pixelColor(2, 2);
  EXPECT_EQ(darkBack, dark.background);
  EXPECT_EQ(lightBack, light.background);
  EXPECT_LT(darkBack.lightness(), 60);
  EXPECT_GT(lightBack.lightness(), 200);
  // Without this a window that painted no text would only fail further on, with a puzzling
  // contrast.
  EXPECT_GT(pixelsUnlike(darkImage, darkBack), 50);  // the text is there
  EXPECT_GT(pixelsUnlike(lightImage, lightBack), 50);
  // The pixel least like the background stands for the text colour, as smoothed edges are blends
  // that lie nearer to the background.
  EXPECT_GE(contrast(farthestFrom(darkImage, darkBack), darkBack), 7.0);
  EXPECT_GE(contrast(farthestFrom(lightImage, lightBack), lightBack), 7.0);
}

TEST_F(AppThemeTest, ApplySetsPaletteAndAccentTitles) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  const QPalette saved = QApplication::palette();
  MyTheme theme(box_);
  theme.switchColor("Red", 700);
  const ThemeData dark = AppTheme::darkTheme(theme);
  // No mode is set in this test, so the checks against the dark theme rest on the box's initial
  // settings choosing dark.
  AppTheme::apply(theme, *app);
  // The pointer turns null if the style is deleted, so a new style that happened to get the same
  // address could not pass for the old one.
  const QPointer<QStyle> style = QApplication::style();
  AppTheme::apply(theme, *app);  // a rebuild applies again, keeping the style
  EXPECT_EQ(QApplication::style(), style.data());

  QWidget window;
  addAccentTitle(window);
  const QImage image = window.grab().toImage();
  // The window sets no palette of its own, so this colour can only have come through the
  // application.
  EXPECT_EQ(window.palette().color(QPalette::Window), dark.background);
  EXPECT_EQ(image.pixelColor(2, 2), dark.background);
  // Red A700 reads at about 3:1 on the dark page: the title takes a lighter red.
  const QColor drawn = farthestFrom(image, dark.background);
  // Shows that the sheet uses the adjusted title colour and not the raw accent.
  EXPECT_EQ(drawn, dark.accentText());
  EXPECT_GE(contrast(drawn, dark.background), 4.5);
  // The adjustment may change how light the red is, but hardly its hue.
  EXPECT_LE(std::abs(drawn.hslHue() - QColor::fromRgba(0xFFD50000).hslHue()), 10);

  app->setStyleSheet(QString());
  QApplication::setPalette(saved);
}

// Group titles in the accent stay legible on a light page, where the bright accents (Teal A400)
// are too pale to read as they are.
TEST_F(AppThemeTest, AccentTitlesReadOnTheirPageInBothSchemes) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  const QPalette saved = QApplication::palette();
  MyTheme theme(box_);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // The switch has to come before currentThemeData(), which follows the theme's present mode.
    theme.switchTheme(dark);
    const ThemeData data = AppTheme::currentThemeData(theme);
    AppTheme::apply(data, *app);
    // A new window for each scheme, made after apply(), so nothing is carried over from the scheme
    // before.
    QWidget window;
    addAccentTitle(window);
    const QColor drawn = farthestFrom(window.grab().toImage(), data.background);
    EXPECT_GE(contrast(drawn, data.background), 4.5) << drawn.name().toStdString();
    const int diff = std::abs(drawn.hslHue() - theme.currentColor().hslHue());
    EXPECT_LE(std::min(diff, 360 - diff), 10) << "the accent's hue";
  }
  app->setStyleSheet(QString());
  QApplication::setPalette(saved);
}

TEST_F(AppThemeTest, EveryAccentHasALegibleTitleToneOfItsOwnHue) {
  MyTheme theme(box_);
  for (const QString& name : MyTheme::colorNames()) {
    for (int hue : {100, 200, 400, 700}) {
      theme.switchColor(name, hue);
      const QColor accent = theme.currentColor();
      for (const ThemeData& d : {AppTheme::lightTheme(theme), AppTheme::darkTheme(theme)}) {
        SCOPED_TRACE((name + " " + QString::number(hue) + (d.dark ? " dark" : " light")).toStdString());
        const QColor text = d.accentText();
        EXPECT_GE(contrast(text, d.background), 4.5);
        // Titles stand on the cards too: every stop of their gradient.
        ASSERT_FALSE(d.cardColors.isEmpty());
        // Stays true only if the accent itself reaches 4.5 on the page and on every card stop; one
        // failure is enough to allow a changed tone.
        bool legibleAsItIs = contrast(accent, d.background) >= 4.5;
        for (const QColor& stop : d.cardColors) {
          EXPECT_GE(contrast(text, stop), 4.5) << stop.name().toStdString();
          legibleAsItIs = legibleAsItIs && contrast(accent, stop) >= 4.5;
        }
        if (legibleAsItIs) {
          // Guards against needless change: a title tone that was always altered would still pass
          // the contrast checks.
          EXPECT_EQ(text, accent) << "a legible accent stays as it is";
        }
        // The hue of a nearly grey colour jumps with small rounding differences, so hues are
        // compared only where both colours are clearly tinted.
        if (accent.hslSaturation() > 40 && text.hslSaturation() > 40) {
          const int diff = std::abs(text.hslHue() - accent.hslHue());
          EXPECT_LE(std::min(diff, 360 - diff), 20);
        }
      }
    }
  }
}

// Every text role of the palette on the role it is drawn on, for every accent in both themes:
// where painting each widget is not practical, the colours the style draws them with. Disabled
// text is dimmed on purpose and left out, as contrast rules allow.
TEST_F(AppThemeTest, EveryPaletteTextReadsOnItsBackgroundInEveryAccent) {
  struct Pair {
    QPalette::ColorRole text, background;
    const char* what;
  };
  // The highlight colour appears in both places, as the background of a chosen entry and as text
  // on the page, so one colour has to satisfy both pairs.
  const Pair pairs[] = {
      {QPalette::WindowText, QPalette::Window, "page text"},
      {QPalette::Text, QPalette::Base, "field and list text"},
      {QPalette::Text, QPalette::AlternateBase, "text on a filled field"},
      {QPalette::PlaceholderText, QPalette::Base, "prompt in a field"},
      {QPalette::PlaceholderText, QPalette::AlternateBase, "prompt in a filled field"},
      {QPalette::ButtonText, QPalette::Button, "button and table header"},
      {QPalette::HighlightedText, QPalette::Highlight, "highlighted list entry"},
      {QPalette::Highlight, QPalette::Window, "text in the primary colour"},
      {QPalette::Link, QPalette::Base, "link"},
      {QPalette::BrightText, QPalette::Window, "error message"},
      {QPalette::ToolTipText, QPalette::ToolTipBase, "tooltip"},
  };
  MyTheme theme(box_);
  for (const QString& name : MyTheme::colorNames())
    for (const int hue : {100, 200, 400, 700}) {
      theme.switchColor(name, hue);
      for (const ThemeData& d : {AppTheme::lightTheme(theme), AppTheme::darkTheme(theme)}) {
        const QPalette palette = d.palette();
        // An inactive window is still read, so its colours must meet the same limit as the active
        // one's.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
          for (const Pair& pair : pairs)
            EXPECT_GE(contrast(palette.color(group, pair.text), palette.color(group, pair.background)), 4.5)
                << pair.what << ", " << name.toStdString() << " " << hue << (d.dark ? " dark" : " light");
      }
    }
}

TEST_F(AppThemeTest, GradientsFollowTheScheme) {
  MyTheme theme(box_);
  const ThemeData dark = AppTheme::darkTheme(theme), light = AppTheme::lightTheme(theme);
  // The dark scheme takes the theme's own gradients unchanged, while the light one replaces both
  // with white running into its canvas colour.
  EXPECT_EQ(AppTheme::cardGradientColors(theme, dark), theme.cardGradient());
  EXPECT_EQ(AppTheme::bottomGradientColors(theme, dark), theme.bottomGradient());
  const QList<QColor> whiteToCanvas = {QColor(Qt::white), light.canvas};
  EXPECT_EQ(AppTheme::cardGradientColors(theme, light), whiteToCanvas);
  EXPECT_EQ(AppTheme::bottomGradientColors(theme, light), whiteToCanvas);

  // The line runs from the top left corner (10, 20) to the bottom right, (10 + 100, 20 + 50) =
  // (110, 70).
  const QLinearGradient g = AppTheme::diagonalGradient(theme.bottomGradient(), QRectF(10, 20, 100, 50));
  EXPECT_EQ(g.start(), QPointF(10, 20));
  EXPECT_EQ(g.finalStop(), QPointF(110, 70));
  ASSERT_EQ(g.stops().size(), 3);
  // Three colours are spread evenly, at 0, 0.5 and 1, so the middle one sits at one half.
  EXPECT_EQ(g.stops().at(1).first, 0.5);
  EXPECT_EQ(g.stops().at(2).second, QColor(Qt::black));
}

}  // namespace
