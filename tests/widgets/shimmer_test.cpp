#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/shimmer.h"

namespace shimmer_test {

// The content's shapes take the shimmer's greys; the sweep runs only while it is shown.
TEST(Shimmer, PaintsTheContentsShapesInGreyAndSweepsOnlyWhileShown) {
  auto* content = new QLabel;
  content->setFixedSize(200, 40);
  content->setStyleSheet(QStringLiteral("background: rgb(200, 0, 0);"));
  QWidget holder;
  ui::Shimmer shimmer(content, &holder, QColor(0xE0E0E0), QColor(0xF5F5F5));
  EXPECT_FALSE(shimmer.isAnimating());
  holder.show();
  shimmer.show();
  EXPECT_TRUE(shimmer.isAnimating());
  const QColor pixel = shimmer.grab().toImage().pixelColor(5, 20);
  EXPECT_EQ(pixel.red(), pixel.green()) << "grey, not the content's red";
  EXPECT_GE(pixel.red(), 0xE0);
  const qreal before = shimmer.phase();
  QTest::qWait(120);
  EXPECT_NE(shimmer.phase(), before);

  shimmer.hide();
  EXPECT_FALSE(shimmer.isAnimating());
  const qreal hidden = shimmer.phase();
  QTest::qWait(120);
  EXPECT_EQ(shimmer.phase(), hidden);
}

}  // namespace shimmer_test
