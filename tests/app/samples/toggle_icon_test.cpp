/*
 * Checks that a ToggleIcon draws the glyph that matches a boolean in the settings box, and writes
 * the inverse back when pressed. Each test starts with a fresh store registered in the container;
 * the widget is given just a key and a default, while the test reads and writes the same box
 * through its own pointer. Icons are compared as rendered 20×20 images, so both sides must use the
 * same size and text colour. The last test changes the application's theme and has to put it back.
 */
#include <optional>

#include <QApplication>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <boxstore/box.h>
#include <boxstore/box_store.h>

#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/view/settings/box_switch_tile.h"
#include "app/ui/widget/mywidget_switch_button.h"
#include "app/ui/widget/toggle_icon.h"
#include "grab_path.h"
#include "helpers/box_functions.h"
#include "reactive/container.h"

namespace {

constexpr char32_t kLight = 0xE518, kDark = 0xE51C;
constexpr QRgb kSeed = 0xFF1DE9B6;

// The program's box store in a fresh folder, as the settings widgets find it.
class ToggleIconTest : public ::testing::Test {
 protected:
  // The store goes into the container before openSettingsBox() is called and before a test makes a
  // widget, since neither is handed a store. The assertion comes first because init() needs an
  // existing folder.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    auto store = std::make_shared<boxstore::BoxStore>();
    store->init(dir_.path());
    reactive::Container::instance().put(store);
    box_ = openSettingsBox();
  }
  // Runs even when SetUp() stopped early, where box_ is still null and reset() does nothing. The
  // folder is deleted later, when the fixture and its dir_ are destroyed.
  void TearDown() override {
    box_.reset();
    reactive::Container::instance().clear();
  }

  // The icon the button shows, as the user sees it.
  static QImage shown(const ToggleIcon& toggle) { return toggle.icon().pixmap(QSize(20, 20)).toImage(); }
  // Renders the glyph in the toggle's own text colour, so the comparison holds under whichever
  // theme is active.
  static QImage expected(const ToggleIcon& toggle, char32_t codePoint) {
    return IconFont::icon(codePoint, toggle.palette().color(QPalette::WindowText)).pixmap(QSize(20, 20)).toImage();
  }

  QTemporaryDir dir_;
  std::shared_ptr<boxstore::Box> box_;
};

TEST_F(ToggleIconTest, ShowsTheLightIconWhileTheFlagIsTrue) {
  // Without both glyphs in the font, the image comparisons below could match without telling the
  // two icons apart.
  ASSERT_TRUE(IconFont::hasIcon(kLight));
  ASSERT_TRUE(IconFont::hasIcon(kDark));
  struct Case {
    std::optional<bool> stored;
    bool defaultValue;
    char32_t icon;
  };
  // The default counts only while nothing is stored: absent with default true gives the light
  // icon, but a stored false with default true gives the dark one.
  const Case cases[] = {
      {std::nullopt, false, kDark}, {true, false, kLight}, {false, false, kDark},
      {std::nullopt, true, kLight}, {false, true, kDark},
  };
  for (const Case& c : cases) {
    // Removes the value of the case before. Otherwise the fourth case, which stores nothing, would
    // find the false of the third and show the dark icon, not the one for its default of true.
    box_->clear();
    if (c.stored) box_->put(QStringLiteral("darkMode"), *c.stored);
    ToggleIcon toggle(QStringLiteral("darkMode"), c.defaultValue, nullptr);
    EXPECT_EQ(toggle.iconSize(), QSize(20, 20));
    EXPECT_EQ(shown(toggle), expected(toggle, c.icon))
        << (c.stored ? (*c.stored ? "true" : "false") : "absent") << " default " << c.defaultValue;
  }
}

TEST_F(ToggleIconTest, APressStoresTheInverseThenPassesItWithTheBox) {
  std::vector<std::pair<bool, boxstore::Box*>> calls;
  ToggleIcon toggle(QStringLiteral("darkMode"), false, [&](bool value, boxstore::Box& box) {
    // The box holds the new value before the callback runs.
    EXPECT_EQ(box.get(QStringLiteral("darkMode")), boxstore::Value(value));
    calls.emplace_back(value, &box);
  });
  // Nothing is stored yet, so the press inverts the default: false becomes true. The second press
  // inverts the stored true back to false.
  toggle.click();
  EXPECT_EQ(box_->get(QStringLiteral("darkMode")), boxstore::Value(true));
  EXPECT_EQ(shown(toggle), expected(toggle, kLight));
  toggle.click();
  EXPECT_EQ(box_->get(QStringLiteral("darkMode")), boxstore::Value(false));
  EXPECT_EQ(calls, (std::vector<std::pair<bool, boxstore::Box*>>{{true, box_.get()}, {false, box_.get()}}));
}

TEST_F(ToggleIconTest, FollowsTheSettingsSwitchWithoutAPress) {
  QWidget page;
  auto* layout = new QHBoxLayout(&page);
  auto* toggle = new ToggleIcon(QStringLiteral("darkMode"), false, nullptr);
  auto* tile = new BoxSwitchTile(box_, QStringLiteral("darkMode"), false, nullptr);
  layout->addWidget(toggle);
  layout->addWidget(tile);
  page.show();
  EXPECT_EQ(shown(*toggle), expected(*toggle, kDark));
  // No turn of the event loop lies between this click and the check, so the toggle must follow the
  // box within the call itself.
  tile->switchButton()->click();
  EXPECT_EQ(shown(*toggle), expected(*toggle, kLight));
  box_->put(QStringLiteral("darkMode"), false);
  EXPECT_EQ(shown(*toggle), expected(*toggle, kDark));
}

// Both icons on the light and the dark theme, left to right and right to left: the glyph is drawn
// in the theme's text colour, also after the theme switched under it, and the two states differ.
TEST_F(ToggleIconTest, GrabsOfBothStatesInEachThemeAndDirection) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  const QPalette savedPalette = QApplication::palette();
  const QString savedSheet = app->styleSheet();
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QWidget host;
    // Makes the host paint its own background, which the check of the corner pixel at (1, 1)
    // relies on.
    host.setAutoFillBackground(true);
    host.setLayoutDirection(direction);
    auto* layout = new QHBoxLayout(&host);
    layout->addWidget(new ToggleIcon(QStringLiteral("darkMode"), false, nullptr));
    host.resize(80, 48);
    host.show();
    // The host lives through both passes, so the dark pass tests a theme switched under an
    // existing widget.
    for (const bool dark : {false, true}) {
      const ThemeData theme = ThemeData::fromSeed(QColor::fromRgba(kSeed), dark, QColor::fromRgba(kSeed));
      AppTheme::apply(theme, *app);
      QImage grabs[2];
      for (const bool flag : {false, true}) {
        box_->put(QStringLiteral("darkMode"), flag);
        const QImage image = host.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QString name =
            QStringLiteral("toggle_icon_%1_%2_%3")
                .arg(dark ? "dark" : "light", direction == Qt::RightToLeft ? "ar" : "en", flag ? "true" : "false");
        image.save(grabPath(name));
        int glyphPixels = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == theme.onBackground) ++glyphPixels;
        // Counts exact matches only; the blended pixels at the glyph's smooth edges do not count.
        EXPECT_GT(glyphPixels, 20) << name.toStdString();
        EXPECT_EQ(image.pixelColor(1, 1), theme.background) << name.toStdString();
        grabs[flag] = image;
      }
      EXPECT_NE(grabs[0], grabs[1]);
    }
  }
  // Reached even after failed checks, because the loops hold only EXPECTs. An ASSERT there would
  // return early and leave the theme to later tests.
  app->setStyleSheet(savedSheet);
  QApplication::setPalette(savedPalette);
}

}  // namespace
