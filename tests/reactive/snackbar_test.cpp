/*
 * Shows snackbars in real windows and checks their texts, place, size and colours, partly by
 * reading pixels from a grab of the window. A window has at most one current snackbar: showing
 * another replaces it at once, and a timer takes it away after its duration. Titled bars and
 * floating ones share this rule, but a floating bar can shrink to fit its text.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QtMath>

#include "reactive/snackbar.h"

using namespace reactive;
using namespace std::chrono_literals;

namespace {
// Searches all descendants and skips hidden labels, so a replaced bar that is hidden but not yet
// deleted does not count.
QStringList visibleTexts(const QWidget& window) {
  QStringList texts;
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->isVisible()) texts.append(label->text());
  return texts;
}
}  // namespace

TEST(SnackbarTest, ShowsTitleAndMessageAtTheBottomOfTheWindow) {
  QWidget window;
  window.resize(480, 360);
  window.setStyleSheet("background: white;");
  window.show();
  Snackbar* bar = Snackbar::showIn(&window, "Failed!", "Connection error");
  EXPECT_EQ(Snackbar::current(&window), bar);
  EXPECT_EQ(visibleTexts(window), (QStringList{"Failed!", "Connection error"}));

  const QRect area = bar->geometry();
  EXPECT_TRUE(window.rect().contains(area));
  EXPECT_GT(area.center().y(), window.height() / 2);
  // The dark box shows in the grabbed window.
  const QImage image = window.grab().toImage();
  // Four pixels in from the left edge at mid-height lies on the box but beside the text, so the
  // sample is pure background; the window's own corner serves as the light counterpart.
  const QColor inside = image.pixelColor(area.left() + 4, area.center().y());
  EXPECT_LT(inside.lightness(), 80);
  EXPECT_GT(image.pixelColor(4, 4).lightness(), 200);

  // Follows the window when it is resized.
  window.resize(600, 500);
  // QRect::bottom() is the last row inside the rectangle, so a gap of 16 below the bar in a window
  // 500 high gives 483.
  EXPECT_EQ(bar->geometry().bottom(), 500 - 16 - 1);
}

TEST(SnackbarTest, NewSnackbarReplacesTheShownOneAndEachHidesAfterItsTime) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  // An hour is far longer than the test, so only replacement can explain why this bar is gone.
  Snackbar::showIn(&window, "Failed!", "first", 1h);
  Snackbar* second = Snackbar::showIn(&window, "Success", "second", 20ms);
  EXPECT_EQ(Snackbar::current(&window), second);
  EXPECT_EQ(visibleTexts(window), (QStringList{"Success", "second"}));
  // The 20 seconds are only an upper limit for a slow machine; the wait ends as soon as the 20 ms
  // bar has gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Snackbar::current(&window) == nullptr; }, 20000));
  EXPECT_TRUE(visibleTexts(window).isEmpty());
}

TEST(SnackbarTest, NothingOfThePageShowsThroughIt) {
  QWidget window;
  window.resize(480, 360);
  window.setStyleSheet("background: #ff0000;");
  window.show();
  Snackbar* bar = Snackbar::showIn(&window, "Failed!", "Invalid host");
  const QImage image = window.grab().toImage();
  // Beside the text, inside the rounded corners: the box's own colour, no red in it.
  const QRect area = bar->geometry();
  // Six pixels in from either side. The exact match demands an opaque box: with any noticeable
  // transparency the red page would lift the red channel above 0x32.
  for (const QPoint& point : {QPoint(area.left() + 6, area.center().y()), QPoint(area.right() - 6, area.center().y())})
    EXPECT_EQ(image.pixelColor(point), QColor(0x32, 0x32, 0x32));
}

TEST(SnackbarTest, FloatingMessageIsAsWideAsItsTextPlusForty) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  const QString text = "42% of Chelk users are using it on daily basis.";
  Snackbar* bar = Snackbar::showFloating(&window, text, 3s, true);
  EXPECT_EQ(visibleTexts(window), QStringList{text}) << "no title";
  auto* label = bar->findChild<QLabel*>("snackbarMessage");
  ASSERT_TRUE(label);
  // The text width is rounded up before the 40 is added, so a fraction of a pixel cannot cut the
  // text off.
  EXPECT_EQ(bar->width(), qCeil(QFontMetricsF(label->font()).horizontalAdvance(text)) + 40);
  EXPECT_EQ(bar->geometry().center().x(), window.rect().center().x());
  // A second message replaces the first at once.
  Snackbar* second = Snackbar::showFloating(&window, "Short", 3s, true);
  EXPECT_EQ(Snackbar::current(&window), second);
  // The replaced bar is still read here, so showFloating must not delete it on the spot.
  EXPECT_LT(second->width(), bar->width());
  // A text wider than the window keeps within it.
  Snackbar* wide = Snackbar::showFloating(&window, QString(200, 'W'), 3s, true);
  // The limit is the window less 16 on each side: 600 - 32 = 568.
  EXPECT_LE(wide->width(), 600 - 32);
  // Without fitting, as wide as any snackbar.
  EXPECT_EQ(Snackbar::showFloating(&window, "Short", 3s, false)->width(), 600 - 32);
}
