#include "ui/shimmer.h"

#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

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
    const qreal w = image.width() / ratio;
    {
      QPainter tint(&image);
      tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
      // The band travels from before the left edge to past the right one.
      const qreal centre = -0.3 * w + owner_->phase() * 1.6 * w;
      QLinearGradient gradient(centre - 0.3 * w, 0, centre + 0.3 * w, 0);
      gradient.setColorAt(0, base_);
      gradient.setColorAt(0.5, highlight_);
      gradient.setColorAt(1, base_);
      tint.fillRect(QRectF(0, 0, w, image.height() / ratio), gradient);
    }
    painter->drawImage(offset, image);
  }

 private:
  const Shimmer* owner_;
  QColor base_, highlight_;
};

}  // namespace

Shimmer::Shimmer(QWidget* content, QWidget* parent, QColor base, QColor highlight)
    : QWidget(parent), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("shimmer"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  content->setGraphicsEffect(new ShimmerEffect(this, base, highlight));
  timer_->setInterval(33);
  connect(timer_, &QTimer::timeout, this, [this, content] {
    phase_ += qreal(timer_->interval()) / kPeriodMs;
    if (phase_ >= 1) phase_ -= 1;
    content->update();
  });
}

bool Shimmer::isAnimating() const { return timer_->isActive(); }

void Shimmer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_->start();
}

void Shimmer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

}  // namespace ui
