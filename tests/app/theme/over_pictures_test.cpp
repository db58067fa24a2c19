/*
 * Shows widgets in a window, grabs their pixels from the screen and measures contrast in the dark
 * and the light theme. In each round applyTheme stores the mode, turns it into ThemeData and
 * applies that to the application before the widgets are created. Style sheet and palette belong
 * to the whole application, so the fixture saves the palette first and puts it back afterwards.
 */
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/widget/corner_button_area.h"
#include "app/ui/widget/network_image.h"
#include "settings_box_fixture.h"

namespace {

// What the window last painted.
QImage painted(QWidget& window) {
  // Pending paint events are handled first, or the grab could show an older state. The window must
  // already be exposed, which the callers wait for.
  QCoreApplication::processEvents();
  return window.screen()->grabWindow(window.winId()).toImage();
}

class OverPictures : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    app_ = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app_, nullptr);
    saved_ = QApplication::palette();
  }
  void TearDown() override {
    app_->setStyleSheet(QString());
    QApplication::setPalette(saved_);
    SettingsBoxTest::TearDown();
  }
  // The MyTheme lives just for this call; the returned ThemeData gives the test the page colour to
  // compare with.
  ThemeData applyTheme(bool dark) {
    MyTheme theme(box_);
    theme.switchTheme(dark);
    const ThemeData data = AppTheme::currentThemeData(theme);
    AppTheme::apply(data, *app_);
    return data;
  }
  QApplication* app_ = nullptr;
  QPalette saved_;
};

// The corner buttons of a full-screen picture read over a white and over a black picture, in
// either theme.
TEST_F(OverPictures, CornerButtonsReadOverAnyPictureInBothThemes) {
  for (const bool dark : {true, false}) {
    applyTheme(dark);
    for (const QColor picture : {QColor(Qt::white), QColor(Qt::black)}) {
      SCOPED_TRACE((QString(dark ? "dark theme, " : "light theme, ") + picture.name()).toStdString());
      CornerButtonArea area;
      auto* content = new QLabel(&area);
      content->setAutoFillBackground(true);
      QPalette filled = content->palette();
      filled.setColor(QPalette::Window, picture);
      content->setPalette(filled);
      content->setGeometry(0, 0, 300, 200);
      QToolButton* close = area.addCornerButton("close", 0xE5C9, QStringLiteral("Close this view"), 0);
      area.resize(300, 200);
      area.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
      const QImage image = painted(area);
      const QRect box = close->geometry();
      // The disc under the icon, above the glyph; the icon is what differs most from it.
      const QColor backing = image.pixelColor(box.center().x(), box.top() + 2);
      // 1 is the lowest possible ratio. The scan keeps the highest one found in the button's
      // rectangle, so it needs no knowledge of where the glyph's strokes lie.
      double best = 1;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          best = std::max(best, ThemeData::contrast(image.pixelColor(x, y), backing));
      EXPECT_GE(best, 4.5) << "backing " << backing.name().toStdString();
    }
  }
}

// An organisation's logo made for light pages (dark teal lettering) stays visible on the dark
// theme's page; the light theme shows it as it came.
TEST_F(OverPictures, ALogoReadsOnTheDarkPageAndIsUnchangedOnTheLightOne) {
  const QColor lettering(0x0B, 0x5E, 0x55), badge(0x00, 0x7A, 0x6C);
  QImage logo(120, 40, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is converted to a pixmap.
    QPainter painter(&logo);
    painter.fillRect(0, 0, 40, 40, badge);
    painter.fillRect(10, 10, 20, 20, Qt::white);
    painter.fillRect(50, 0, 70, 40, lettering);
  }
  for (const bool dark : {true, false}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData data = applyTheme(dark);
    QWidget window;
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image = new NetworkImage;
    image->setLegibleOn(QPalette::Window);
    image->setPixmap(QPixmap::fromImage(logo));
    layout->addWidget(image);
    window.resize(120, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = painted(window);
    // The probes hit the middle of the lettering, which spans x 50 to 119, the badge outside its
    // white square, and the inside of that square.
    const QColor letters = shown.pixelColor(85, 20), square = shown.pixelColor(5, 5), inner = shown.pixelColor(20, 20);
    if (dark) {
      EXPECT_GE(ThemeData::contrast(letters, data.background), 3.0) << letters.name().toStdString();
      // Hue is an angle, so the shorter way round counts: 350 and 5 differ by 345, which gives 15
      // and just passes.
      const int diff = std::abs(letters.hslHue() - lettering.hslHue());
      EXPECT_LE(std::min(diff, 360 - diff), 15) << "the lettering's own hue";
    } else {
      EXPECT_EQ(letters, lettering);
    }
    EXPECT_EQ(square, badge) << "legible parts stay as they are";
    EXPECT_EQ(inner, QColor(Qt::white));
  }
}

}  // namespace
