/*
 * Shows one picture that can be zoomed with the wheel and dragged with the left button. The state
 * is scale_ and offset_, the widget position of the picture's top left corner; each change to them
 * goes through clampOffset() before the next paint. While fitted_ is set, resizing fits the
 * picture again.
 */
#include "ui/photo_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// A multiple of the fitted scale, not of the picture's own size.
constexpr qreal kPhotoViewMaxZoom = 8;
}  // namespace

// Qt no longer clears the background, so paintEvent() must fill the whole widget.
PhotoView::PhotoView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PhotoView::setImage(const QImage& image) {
  pixmap_ = QPixmap::fromImage(image);
  fit();
}

// The smaller ratio shows the whole picture: 800 x 600 in 400 x 400 gives min(0.5, 0.67) = 0.5.
// The fallback of 1 avoids dividing by zero.
qreal PhotoView::fitScale() const {
  if (pixmap_.isNull() || width() <= 0 || height() <= 0) return 1;
  return std::min(qreal(width()) / pixmap_.width(), qreal(height()) / pixmap_.height());
}

QRectF PhotoView::imageRect() const { return QRectF(offset_, QSizeF(pixmap_.size()) * scale_); }

void PhotoView::fit() {
  scale_ = fitScale();
  fitted_ = true;
  clampOffset();
  updateCursor();
  update();
}

void PhotoView::zoomBy(qreal factor, QPointF anchor) {
  if (pixmap_.isNull()) return;
  const qreal minScale = fitScale();
  const qreal scale = std::clamp(scale_ * factor, minScale, minScale * kPhotoViewMaxZoom);
  // The picture point under the anchor, taken with the old scale, stays under it: offset 0, scale
  // 1, anchor 100 and factor 2 give offset 100 - 200 = -100.
  const QPointF picturePoint = (anchor - offset_) / scale_;
  scale_ = scale;
  offset_ = anchor - picturePoint * scale_;
  fitted_ = qFuzzyCompare(scale_, minScale);
  clampOffset();
  updateCursor();
  update();
}

QSize PhotoView::sizeHint() const { return pixmap_.isNull() ? QSize(200, 200) : pixmap_.size(); }

void PhotoView::clampOffset() {
  const QSizeF shown = QSizeF(pixmap_.size()) * scale_;
  // A picture 1000 wide in 400 may move from -600 to 0, so no gap opens at an edge; one 300 wide
  // is centred at 50.
  const auto clampAxis = [](qreal offset, qreal extent, qreal room) {
    if (extent <= room) return (room - extent) / 2;
    return std::clamp(offset, room - extent, qreal(0));
  };
  offset_ = QPointF(clampAxis(offset_.x(), shown.width(), width()), clampAxis(offset_.y(), shown.height(), height()));
}

void PhotoView::updateCursor() {
  if (dragging_) setCursor(Qt::ClosedHandCursor);
  else if (!fitted_) setCursor(Qt::OpenHandCursor);
  else unsetCursor();
}

void PhotoView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(backgroundRole()));
  if (pixmap_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(imageRect(), pixmap_, QRectF(pixmap_.rect()));
}

void PhotoView::resizeEvent(QResizeEvent*) {
  if (fitted_) {
    fit();
    return;
  }
  // Zoomed in: keep the scale unless the new size fits the picture larger.
  scale_ = std::max(scale_, fitScale());
  fitted_ = qFuzzyCompare(scale_, fitScale());
  clampOffset();
  updateCursor();
}

void PhotoView::wheelEvent(QWheelEvent* event) {
  // One notch (120) zooms by about a fifth; touchpads send smaller steps.
  const int delta = event->angleDelta().y();
  if (pixmap_.isNull() || delta == 0) {
    event->ignore();
    return;
  }
  zoomBy(std::pow(2.0, delta / 480.0), event->position());
  event->accept();
}

void PhotoView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || pixmap_.isNull()) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  dragFrom_ = event->position();
  updateCursor();
}

void PhotoView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  offset_ += event->position() - dragFrom_;
  // Each move adds only the step since the last one.
  dragFrom_ = event->position();
  clampOffset();
  update();
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  updateCursor();
}

}  // namespace ui
