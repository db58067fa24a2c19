/*
 * Paints three bars whose shared size depends only on the time since the widget was shown. Showing
 * starts the clock and the frame timer, each tick merely asks for a repaint, and the paint reads
 * the clock, so late or merged ticks do not slow the pulse.
 */
#include "app/ui/widget/three_dot_animation.h"

#include <QPainter>

ThreeDotAnimation::ThreeDotAnimation(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ThreeDotAnimation"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  ticks_.setInterval(16);
  connect(&ticks_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

double ThreeDotAnimation::scaleAt(qint64 elapsedMs) {
  if (elapsedMs < 0) elapsedMs = 0;
  // One cycle is 2000 ms, there and back: at 2500 the phase is 500, so t is 0.5 and the scale
  // 0.75; at 1500 the falling half gives the same.
  const qint64 phase = elapsedMs % (2 * kPeriodMs);
  const double t = phase < kPeriodMs ? double(phase) / kPeriodMs : double(2 * kPeriodMs - phase) / kPeriodMs;
  return 0.5 + 0.5 * t;
}

QSize ThreeDotAnimation::sizeHint() const { return {3 * kBarWidth + 2 * kGap, kBarHeight}; }

void ThreeDotAnimation::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = palette().color(QPalette::Highlight);
  // The three bars start together and so share one scale.
  const double scale = scaleAt(clock_.isValid() ? clock_.elapsed() : 0);
  const QPointF center = QRectF(rect()).center();
  const double rowWidth = 3 * kBarWidth + 2 * kGap;
  for (int i = 0; i < 3; ++i) {
    const double cx = center.x() - rowWidth / 2 + i * (kBarWidth + kGap) + kBarWidth / 2.0;
    const double w = kBarWidth * scale;
    const double h = kBarHeight * scale;
    painter.fillRect(QRectF(cx - w / 2, center.y() - h / 2, w, h), color);
  }
}

void ThreeDotAnimation::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  clock_.start();
  ticks_.start();
}

void ThreeDotAnimation::hideEvent(QHideEvent* event) {
  ticks_.stop();
  // Without a valid clock a paint uses time 0, which is half size.
  clock_.invalidate();
  QWidget::hideEvent(event);
}
