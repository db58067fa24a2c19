/*
 * Decodes the three marker icons as PNG data and samples single pixels to check their colour,
 * their shape and that a second initialize() leaves them as they are.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "app/ui/widget/marker/marker_icons.h"

namespace marker_icons_test {

TEST(MarkerIcons, EachIsADiscInsideARingOnAClearSquare) {
  MarkerIcons::initialize();
  const std::pair<const QByteArray*, QRgb> icons[] = {
      {&MarkerIcons::red, 0xFFF44336}, {&MarkerIcons::green, 0xFF4CAF50}, {&MarkerIcons::yellow, 0xFFFFEB3B}};
  for (const auto& [png, colour] : icons) {
    const QImage image = QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(60, 60));
    EXPECT_EQ(image.pixel(30, 30), colour) << "opaque centre";
    EXPECT_EQ(image.pixel(30 + 10, 30), colour);
    for (QPoint ring : {QPoint(58, 30), QPoint(2, 30), QPoint(30, 58), QPoint(30, 2)})
      EXPECT_GT(qAlpha(image.pixel(ring)), 150) << "ring at " << ring.x() << "," << ring.y();
    // On the middle row the centre is x = 30: 51 lies 21 pixels out, in the gap, while 58 lies 28
    // out, on the ring.
    for (QPoint clear :
         {QPoint(51, 30), QPoint(9, 30), QPoint(30, 51), QPoint(0, 0), QPoint(59, 0), QPoint(0, 59), QPoint(59, 59)})
      EXPECT_EQ(qAlpha(image.pixel(clear)), 0) << "clear at " << clear.x() << "," << clear.y();
  }
  // The copy shares the icon's buffer and keeps it alive, so a remade icon could not land on the
  // same address.
  const QByteArray first = MarkerIcons::red;
  MarkerIcons::initialize();
  EXPECT_EQ(MarkerIcons::red.constData(), first.constData()) << "made once";
}

}  // namespace marker_icons_test
