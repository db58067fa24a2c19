#include "app/ui/widget/report_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

ReportPicture::ReportPicture(QImage image, Scale scale, int radius, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), scale_(scale), radius_(radius), fade_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("reportPicture"));
  fade_->setDuration(kFadeMs);
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  connect(fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void ReportPicture::startFade() {
  if (faded_) return;
  faded_ = true;
  fade_->start();
}

void ReportPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  startFade();
}

QImage ReportPicture::decode(const QString& base64, int maxHeight) {
  QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // Decoding at the smaller size costs a fraction of decoding whole and scaling after.
  if (maxHeight > 0 && size.isValid() && size.height() > maxHeight)
    reader.setScaledSize(size.scaled(size.width(), maxHeight, Qt::KeepAspectRatio));
  return reader.read();
}

void ReportPicture::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  // A grab of a picture never shown counts as its first frame.
  startFade();
  const qreal ratio = devicePixelRatioF();
  const QSize box = size() * ratio;
  const Qt::AspectRatioMode mode = scale_ == Scale::fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
  const QSize wanted = image_.size().scaled(box, mode);
  QPainter painter(this);
  painter.setOpacity(fade_->currentValue().toReal());
  if (radius_ > 0) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), radius_, radius_);
    painter.setClipPath(clip);
  }
  if (wanted == image_.size()) {
    // Decoded at the size it is shown: drawn as it is, with no second copy.
    const QSizeF shown = QSizeF(wanted) / ratio;
    painter.drawImage(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), image_);
    return;
  }
  if (scaled_.size() != wanted) {
    scaled_ = QPixmap::fromImage(image_.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled_.setDevicePixelRatio(ratio);
  }
  const QSizeF shown = QSizeF(scaled_.size()) / ratio;
  painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), scaled_);
}
