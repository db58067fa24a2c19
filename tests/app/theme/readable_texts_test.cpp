#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include "app/ui/widget/badged_tab_icon.h"

namespace {

bool isBadgeRed(QColor p) { return p.alpha() > 200 && p.red() > 180 && p.green() < 110 && p.blue() < 110; }

// The tab counter is whole at any count: both rounded ends inside the icon, every digit on red.
TEST(ReadableTexts, ATabCounterKeepsBothRoundedEndsAtAnyCount) {
  for (const int count : {3, 42, 999, 1000, 123456}) {
    SCOPED_TRACE(count);
    const QImage icon = badgedTabIcon(0xEBD1, count, Qt::black).pixmap(kBadgedTabIconSize, 2.0).toImage();
    ASSERT_FALSE(icon.isNull());
    int left = icon.width(), right = -1, bottom = -1;
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x)
        if (isBadgeRed(icon.pixelColor(x, y))) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no counter";
    EXPECT_GT(left, 0) << "cut at the icon's edge";
    EXPECT_LT(right, icon.width() - 1) << "cut at the icon's edge";
    // A rounded end: the corner of the counter's box is not red, its middle row is.
    const int middle = bottom / 2;
    EXPECT_FALSE(isBadgeRed(icon.pixelColor(left, 0))) << "a square end";
    EXPECT_FALSE(isBadgeRed(icon.pixelColor(right, 0))) << "a square end";
    // Text within the counter: white pixels between its ends, and none touching them.
    int white = 0;
    for (int y = 0; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const QColor p = icon.pixelColor(x, y);
        const bool isWhite = p.red() > 230 && p.green() > 230 && p.blue() > 230 && p.alpha() > 200;
        white += isWhite;
        if (isWhite && y == middle) {
          EXPECT_GT(x, left + 2) << "text runs into the leading end";
          EXPECT_LT(x, right - 2) << "text runs into the trailing end";
        }
      }
    EXPECT_GT(white, 10) << "no digits";
  }
}

}  // namespace
