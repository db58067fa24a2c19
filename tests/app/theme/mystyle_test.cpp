/*
 * Grabs a styled button and a styled line edit as pictures and probes single pixels on their edges
 * and corners, so the outline is judged as painted.
 */
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/ui/style/mystyle.h"
#include "settings_box_fixture.h"

namespace {

// Leaves room for smoothing. The alpha limit matters because a fully transparent pixel can have
// zero in its colour channels too.
bool isBlack(const QColor& c) { return c.alpha() > 200 && c.red() < 60 && c.green() < 60 && c.blue() < 60; }

TEST(MyStyleTest, ButtonIsRoundedWithBlackBorder) {
  QPushButton button(QStringLiteral("OK"));
  myButtonStyle(button, 120);
  EXPECT_EQ(button.minimumSize(), QSize(120, 40));
  button.resize(button.minimumSize());
  const QImage image = button.grab().toImage();
  // Halfway down the left edge of the 120 by 40 button; the next probe is halfway along its top.
  EXPECT_TRUE(isBlack(image.pixelColor(0, 20))) << image.pixelColor(0, 20).name().toStdString();
  EXPECT_TRUE(isBlack(image.pixelColor(60, 0)));
  EXPECT_FALSE(isBlack(image.pixelColor(1, 1)));  // the corner is cut round
}

TEST(MyStyleTest, InputShowsTextAsHintWithBlackRoundedOutline) {
  QLineEdit edit;
  myInputDecoration(edit, QStringLiteral("Server"));
  EXPECT_EQ(edit.placeholderText(), "Server");
  EXPECT_EQ(edit.accessibleName(), "Server");
  edit.resize(200, 36);
  const QImage image = edit.grab().toImage();
  EXPECT_TRUE(isBlack(image.pixelColor(0, 18)));
  EXPECT_FALSE(isBlack(image.pixelColor(0, 0)));
  edit.setFocus();
  EXPECT_TRUE(isBlack(edit.grab().toImage().pixelColor(0, 18)));
}

}  // namespace
