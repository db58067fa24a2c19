#include <functional>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "app/ui/view/notification/notification_delete_badge.h"
#include "app/ui/widget/badged_tab_icon.h"
#include "painted_text.h"

namespace {

bool isBadgeRed(QColor p) { return p.alpha() > 200 && p.red() > 180 && p.green() < 110 && p.blue() < 110; }

// The box the red counter covers in a picture; empty when there is none.
QRect counterBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (isBadgeRed(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// The tab counter is whole at any count: both rounded ends inside the icon, every digit on red.
TEST(ReadableTexts, ATabCounterKeepsBothRoundedEndsAtAnyCount) {
  for (const int count : {3, 42, 999, 1000, 123456}) {
    SCOPED_TRACE(count);
    const QImage icon = badgedTabIcon(0xEBD1, count, Qt::black).pixmap(kBadgedTabIconSize, 2.0).toImage();
    ASSERT_FALSE(icon.isNull());
    const QRect box = counterBox(icon);
    ASSERT_FALSE(box.isEmpty()) << "no counter";
    const int left = box.left(), right = box.right(), bottom = box.bottom();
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

// `image` as shown over a page of `page` colour.
QImage onPage(const QImage& image, const QColor& page) {
  QImage shown(image.size(), QImage::Format_RGB32);
  shown.setDevicePixelRatio(image.devicePixelRatio());
  shown.fill(page);
  QPainter painter(&shown);
  painter.drawImage(0, 0, image);
  return shown;
}

// Each counter's digits read on its red over a light page and a dark one: 4.5:1, in a stroke.
TEST(ReadableTexts, EveryCountersDigitsReadOnItsRed) {
  struct Case {
    const char* name;
    std::function<QImage()> paint;
  };
  const Case cases[] = {
      {"tab counter", [] { return badgedTabIcon(0xEBD1, 42, Qt::black).pixmap(kBadgedTabIconSize, 2.0).toImage(); }},
      {"tab counter past 999",
       [] { return badgedTabIcon(0xEBD1, 1000, Qt::black).pixmap(kBadgedTabIconSize, 2.0).toImage(); }},
      {"selection counter",
       [] {
         NotificationDeleteBadge badge;
         badge.setCount(7);
         return badge.grab().toImage();
       }},
  };
  for (const Case& c : cases)
    for (const QColor page : {QColor(0xFCFCFC), QColor(0x191C1B)}) {
      SCOPED_TRACE(c.name + (" over " + page.name()).toStdString());
      const QImage image = c.paint();
      const QRect box = counterBox(image);
      ASSERT_FALSE(box.isEmpty()) << "no counter";
      // Inside the rounded ends, where the page shows.
      const PaintedText digits =
          paintedText(onPage(image, page), box.adjusted(box.height() / 3, 1, -box.height() / 3, -1));
      EXPECT_TRUE(digits.readable()) << digits;
    }
}

}  // namespace
