/*
 * Draws a band of highlight colour that sweeps repeatedly from left to right, either over a
 * rounded box with optional text or over the shapes of a content widget. A timer, running only
 * between show and hide, advances phase_ through setPhase(), which repaints whichever of the two
 * is in use. For content, ShimmerEffect reads the phase back from its owner at each draw.
 */
#include "ui/shimmer.h"

#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// The band travels from before the left edge to past the right one.
QLinearGradient shimmerBand(qreal width, qreal phase, QColor base, QColor highlight) {
  // At phase 0 the band spans -0.6 to 0 of the width and at phase 1 it spans 1 to 1.6, so it is
  // outside at both ends and the wrap does not show.
  const qreal centre = -0.3 * width + phase * 1.6 * width;
  QLinearGradient gradient(centre - 0.3 * width, 0, centre + 0.3 * width, 0);
  gradient.setColorAt(0, base);
  gradient.setColorAt(0.5, highlight);
  gradient.setColorAt(1, base);
  return gradient;
}

// Paints the source's opaque shapes with the shimmer gradient.
class ShimmerEffect : public QGraphicsEffect {
 public:
  ShimmerEffect(const Shimmer* owner, QColor base, QColor highlight)
      : owner_(owner), base_(base), highlight_(highlight) {}

 protected:
  void draw(QPainter* painter) override {
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = image.devicePixelRatio();
    // Painting on the image uses logical units, so its pixel size is divided by the ratio.
    const qreal w = image.width() / ratio;
    {
      QPainter tint(&image);
      // SourceIn keeps the image's alpha and replaces its colours, so transparent parts stay
      // transparent.
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      tint.fillRect(QRectF(0, 0, w, image.height() / ratio), shimmerBand(w, owner_->phase(), base_, highlight_));
    }
    painter->drawImage(offset, image);
  }

 private:
  const Shimmer* owner_;
  QColor base_, highlight_;
};

}  // namespace

Shimmer::Shimmer(QColor base, QColor highlight) : base_(base), highlight_(highlight), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("shimmer"));
  timer_->setInterval(33);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Subtracting 1 instead of resetting to 0 keeps the remainder, so the speed stays even across
    // the wrap.
    const qreal next = phase_ + qreal(timer_->interval()) / kPeriodMs;
    setPhase(next >= 1 ? next - 1 : next);
  });
}

Shimmer::Shimmer(QWidget* content, QColor base, QColor highlight) : Shimmer(base, highlight) {
  content_ = content;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  // The widget takes ownership of the effect.
  content->setGraphicsEffect(new ShimmerEffect(this, base, highlight));
}

void Shimmer::setText(const QString& text) {
  text_ = text;
  update();
}

bool Shimmer::isAnimating() const { return timer_->isActive(); }

void Shimmer::setPhase(qreal phase) {
  phase_ = phase;
  // Updating the content makes its effect draw again with the new phase.
  if (content_) content_->update();
  else update();
}

void Shimmer::paintEvent(QPaintEvent*) {
  if (content_) return;  // the content paints itself through the effect
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shimmerBand(width(), phase_, base_, highlight_));
  painter.drawRoundedRect(rect(), radius_, radius_);
  if (!text_.isEmpty()) {
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text_);
  }
}

void Shimmer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_->start();
}

void Shimmer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

}  // namespace ui
