#include "ui/shimmer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace ui {

Shimmer::Shimmer(QWidget* parent, QColor base, QColor highlight)
    : QWidget(parent), base_(base), highlight_(highlight), sweep_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("shimmer"));
  sweep_->setStartValue(0.0);
  sweep_->setEndValue(1.0);
  sweep_->setDuration(1000);
  sweep_->setLoopCount(-1);
  connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setPhase(v.toReal()); });
}

void Shimmer::setText(const QString& text) {
  text_ = text;
  update();
}

void Shimmer::setPhase(qreal phase) {
  phase_ = phase;
  update();
}

void Shimmer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  sweep_->start();
}

void Shimmer::hideEvent(QHideEvent* event) {
  sweep_->stop();
  QWidget::hideEvent(event);
}

void Shimmer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The band runs from before the left edge to past the right one.
  const qreal w = width();
  const qreal centre = -0.5 * w + phase_ * 2 * w;
  QLinearGradient gradient(centre - w / 3, 0, centre + w / 3, 0);
  gradient.setColorAt(0, base_);
  gradient.setColorAt(0.5, highlight_);
  gradient.setColorAt(1, base_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(rect(), radius_, radius_);
  if (!text_.isEmpty()) {
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text_);
  }
}

}  // namespace ui
