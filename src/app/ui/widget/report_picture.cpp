#include "app/ui/widget/report_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include "app/core/controller/detached_task.h"
#include "helpers/picture_decoder.h"

ReportPicture::ReportPicture(QImage image, Scale scale, int radius, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), scale_(scale), radius_(radius), fade_(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("reportPicture"));
  fade_->setDuration(kFadeMs);
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  connect(fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

ReportPicture::ReportPicture(const QString& base64, int maxHeight, Scale scale, int radius, QWidget* parent)
    : ReportPicture(QImage(), scale, radius, parent) {
  decoding_ = true;
  startDetached(decodeInBackground(base64, maxHeight));
}

void ReportPicture::startFade() {
  // The fade belongs to the picture's first frame, not to an empty box.
  if (faded_ || image_.isNull()) return;
  faded_ = true;
  fade_->start();
}

void ReportPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  startFade();
}

QString ReportPicture::refusalOf(const QString& base64) {
  const auto bytes = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!bytes) return QStringLiteral("The picture's content is not valid");
  return PictureDecoder::checkHeader(bytes.decoded);
}

QCoro::Task<> ReportPicture::decodeInBackground(QString base64, int maxHeight) {
  QPointer<ReportPicture> self(this);
  const QSize box = maxHeight > 0 ? QSize(QWIDGETSIZE_MAX, maxHeight) : QSize();
  const PictureDecoder::Result result =
      co_await PictureDecoder::decodeBase64Later(base64, box, PictureDecoder::Shrink::fitInside);
  // The card may have gone meanwhile.
  if (!self) co_return;
  self->decoding_ = false;
  self->image_ = result.image;
  if (self->isVisible()) self->startFade();
  self->update();
  emit self->decoded();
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
