/*
 * Shows a row of equally stretched segment widgets with a rounded thumb behind the selected one.
 * Both a mouse release and the program select through setGroupValue(), which starts slide_; each
 * step of that animation repaints, and thumbRect() works out the thumb's place from the segments'
 * current geometry.
 */
#include "ui/sliding_segmented_control.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {
constexpr int kPadding = 2;
constexpr double kRadius = 8;
}  // namespace

SlidingSegmentedControl::SlidingSegmentedControl(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
  layout_->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout_->setSpacing(0);
  slide_.setDuration(200);
  slide_.setStartValue(0.0);
  slide_.setEndValue(1.0);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void SlidingSegmentedControl::setSegments(const std::vector<std::pair<int, QWidget*>>& segments) {
  // The control owns its segment widgets, so a new list must not contain widgets from the old one.
  for (const auto& [key, widget] : segments_) delete widget;
  segments_ = segments;
  for (const auto& [key, widget] : segments_) layout_->addWidget(widget, 1);
  update();
}

void SlidingSegmentedControl::setGroupValue(int key) {
  if (key == value_) return;
  from_ = value_;
  value_ = key;
  // start() does nothing on a running animation; stopping first makes a quick second change slide
  // from the beginning.
  slide_.stop();
  // With no earlier selection (a negative key) or while hidden, the thumb jumps.
  if (from_ >= 0 && isVisible()) slide_.start();
  update();
}

QRectF SlidingSegmentedControl::segmentRect(int key) const {
  for (const auto& [k, widget] : segments_)
    if (k == key) return QRectF(widget->geometry());
  // A key without a segment gives a null rectangle, and then no thumb is drawn.
  return {};
}

QRectF SlidingSegmentedControl::thumbRect() const {
  const QRectF to = segmentRect(value_);
  if (slide_.state() != QAbstractAnimation::Running || to.isNull()) return to;
  const QRectF from = segmentRect(from_);
  if (from.isNull()) return to;
  const double t = slide_.currentValue().toDouble();
  // Position and size both move: from x 2 to x 102, t = 0.5 gives 52.
  return QRectF(from.topLeft() + (to.topLeft() - from.topLeft()) * t, from.size() + (to.size() - from.size()) * t);
}

void SlidingSegmentedControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  QColor track = palette().color(QPalette::WindowText);
  track.setAlphaF(0.08f);
  p.setBrush(track);
  // The radius grows by the padding, so the track's corners run parallel to the thumb's.
  p.drawRoundedRect(QRectF(rect()), kRadius + kPadding, kRadius + kPadding);
  const QRectF thumb = thumbRect();
  if (thumb.isNull()) return;
  QColor shade = palette().color(QPalette::Shadow);
  shade.setAlphaF(0.15f);
  p.setBrush(shade);
  p.drawRoundedRect(thumb.translated(0, 1), kRadius, kRadius);
  p.setBrush(palette().color(QPalette::Base));
  p.drawRoundedRect(thumb, kRadius, kRadius);
}

void SlidingSegmentedControl::mouseReleaseEvent(QMouseEvent* e) {
  for (const auto& [key, widget] : segments_) {
    // Releasing on the selected segment emits nothing; a change made by the program through
    // setGroupValue() does not emit valueChanged either.
    if (!widget->geometry().contains(e->position().toPoint()) || key == value_) continue;
    setGroupValue(key);
    emit valueChanged(key);
    return;
  }
}

}  // namespace ui
