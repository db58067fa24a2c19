#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "posted_work.h"
#include "ui/shimmer.h"

namespace shimmer_test {

// The content's shapes take the shimmer's greys; the sweep runs only while it is shown.
TEST(Shimmer, PaintsTheContentsShapesInGreyAndSweepsOnlyWhileShown) {
  auto* content = new QLabel;
  content->setFixedSize(200, 40);
  content->setStyleSheet(QStringLiteral("background: rgb(200, 0, 0);"));
  QWidget holder;
  ui::Shimmer shimmer(content, QColor(0xE0E0E0), QColor(0xF5F5F5));
  shimmer.setParent(&holder);
  EXPECT_FALSE(shimmer.isAnimating());
  holder.show();
  shimmer.show();
  EXPECT_TRUE(shimmer.isAnimating());
  const QColor pixel = shimmer.grab().toImage().pixelColor(5, 20);
  EXPECT_EQ(pixel.red(), pixel.green()) << "grey, not the content's red";
  EXPECT_GE(pixel.red(), 0xE0);
  const qreal before = shimmer.phase();
  // A busy machine may hold the sweep's first frames back: wait for one.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shimmer.phase() != before; }, 20000));

  shimmer.hide();
  EXPECT_FALSE(shimmer.isAnimating());
  // Stopped, the sweep has no frame left to come: what the loop still holds moves nothing.
  const qreal hidden = shimmer.phase();
  ASSERT_TRUE(finishPostedWork());
  EXPECT_EQ(shimmer.phase(), hidden);
}

// Without content it is a grey block of its own, with its text over it.
TEST(Shimmer, ABlockOfItsOwnShowsItsGreyAndText) {
  ui::Shimmer block;
  block.resize(200, 60);
  block.setText(QStringLiteral("No Image"));
  block.setPhase(0);  // the band is off the left edge: the right side shows the base colour
  const QImage image = block.grab().toImage();
  EXPECT_EQ(image.pixelColor(195, 5), QColor(0xC8, 0xC8, 0xC8));
  int dark = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) dark += image.pixelColor(x, y).lightness() < 0x90;
  EXPECT_GT(dark, 20) << "the text shows";
  EXPECT_EQ(block.text(), "No Image");
}

}  // namespace shimmer_test
