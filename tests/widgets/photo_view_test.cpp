#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ui/photo_view.h"

namespace {

QImage photoViewFixture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::red);
  return image;
}

void photoWheel(ui::PhotoView& view, QPointF at, int delta) {
  QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &event);
}

void photoDrag(ui::PhotoView& view, QPointF from, QPointF to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, view.mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  QMouseEvent move(QEvent::MouseMove, to, view.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, view.mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&view, &release);
}

TEST(PhotoView, FitsThePictureWholeAndCentred) {
  struct Case {
    QSize image;
    QSize view;
    QRectF shown;
  };
  const Case cases[] = {
      {{400, 200}, {200, 200}, {0, 50, 200, 100}},   // wide: bars above and below
      {{100, 400}, {200, 200}, {75, 0, 50, 200}},    // tall: bars at the sides
      {{10, 10}, {200, 100}, {50, 0, 100, 100}},     // small: enlarged to fit
      {{1920, 1080}, {960, 540}, {0, 0, 960, 540}},  // same shape: fills the view
  };
  for (const Case& c : cases) {
    ui::PhotoView view;
    view.setImage(photoViewFixture(c.image));
    view.show();
    view.resize(c.view);
    EXPECT_EQ(view.imageRect(), c.shown) << c.image.width() << "x" << c.image.height();
    EXPECT_DOUBLE_EQ(view.scale(), view.fitScale());
  }

  // What a user sees: the picture in the middle, the background in the bars.
  ui::PhotoView view;
  QPalette palette = view.palette();
  palette.setColor(QPalette::Window, Qt::black);
  view.setPalette(palette);
  view.resize(200, 200);
  view.show();
  view.setImage(photoViewFixture({400, 200}));
  const QImage seen = view.grab().toImage();
  EXPECT_EQ(seen.pixelColor(100, 100), QColor(Qt::red));
  EXPECT_EQ(seen.pixelColor(100, 10), QColor(Qt::black));
  EXPECT_EQ(seen.pixelColor(100, 190), QColor(Qt::black));
}

TEST(PhotoView, WheelZoomsAboutThePointerWithinLimits) {
  ui::PhotoView view;
  view.resize(400, 200);
  view.show();
  view.setImage(photoViewFixture({400, 200}));
  const qreal fit = view.fitScale();

  // The picture point under the pointer stays under it.
  const QPointF pointer(100, 50);
  const QPointF underPointer = (pointer - view.imageRect().topLeft()) / view.scale();
  photoWheel(view, pointer, 120);
  EXPECT_GT(view.scale(), fit);
  const QPointF after = view.imageRect().topLeft() + underPointer * view.scale();
  EXPECT_NEAR(after.x(), pointer.x(), 1e-6);
  EXPECT_NEAR(after.y(), pointer.y(), 1e-6);

  // Out no further than the fitted size, in no further than eight times it.
  for (int i = 0; i < 40; ++i) photoWheel(view, pointer, -120);
  EXPECT_DOUBLE_EQ(view.scale(), fit);
  EXPECT_EQ(view.imageRect(), QRectF(0, 0, 400, 200));
  for (int i = 0; i < 40; ++i) photoWheel(view, pointer, 120);
  EXPECT_DOUBLE_EQ(view.scale(), fit * 8);
}

TEST(PhotoView, DragPansAndKeepsThePictureOverTheView) {
  ui::PhotoView view;
  view.resize(400, 200);
  view.show();
  view.setImage(photoViewFixture({400, 200}));

  // Fitted, there is nothing to pan.
  photoDrag(view, {200, 100}, {250, 130});
  EXPECT_EQ(view.imageRect().topLeft(), QPointF(0, 0));

  view.zoomBy(2, {200, 100});
  ASSERT_EQ(view.imageRect(), QRectF(-200, -100, 800, 400));
  photoDrag(view, {200, 100}, {250, 130});
  EXPECT_EQ(view.imageRect().topLeft(), QPointF(-150, -70));

  // Dragged far, an edge of the picture stops at the view's edge.
  photoDrag(view, {200, 100}, {900, 900});
  EXPECT_EQ(view.imageRect().topLeft(), QPointF(0, 0));
  photoDrag(view, {200, 100}, {-900, -900});
  EXPECT_EQ(view.imageRect().bottomRight(), QPointF(400, 200));
}

TEST(PhotoView, NewPictureOrResizeFitsAgain) {
  ui::PhotoView view;
  view.resize(400, 200);
  view.show();
  view.setImage(photoViewFixture({400, 200}));
  view.zoomBy(3, {10, 10});

  view.setImage(photoViewFixture({100, 100}));
  EXPECT_EQ(view.imageRect(), QRectF(100, 0, 200, 200));

  view.resize(300, 600);
  EXPECT_EQ(view.imageRect(), QRectF(0, 150, 300, 300));

  // Zoomed in, a resize keeps the scale and the picture over the view.
  view.zoomBy(2, {150, 300});
  const qreal zoomed = view.scale();
  view.resize(400, 400);
  EXPECT_DOUBLE_EQ(view.scale(), zoomed);
  EXPECT_TRUE(view.imageRect().contains(QRectF(0, 0, 400, 400)));
}

}  // namespace
