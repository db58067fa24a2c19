/*
 * Shows a picture given ready or decoded from base64 in the background, and fades it in once.
 * Showing or resizing the widget calls decodeForBox(), which starts a decode when the box needs
 * more pixels than the last one was asked for. decodeInBackground() stores the result, repaints
 * and then calls decodeForBox() again. paintEvent() draws the image, scaled when its size differs
 * from the one wanted, or the refusal when there is no image.
 */
#include "app/ui/widget/report_picture.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantAnimation>

#include "app/core/controller/detached_task.h"
#include "helpers/picture_decoder.h"
#include "l10n/app_localizations.h"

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
  // decoding_ holds until the first result, while inFlight_ marks any decode now running, also a
  // later one for a larger box.
  decoding_ = true;
  if (maxHeight > 0) {
    // base64_ stays empty on this path, so decodeForBox() returns at once and the picture is
    // decoded a single time.
    inFlight_ = true;
    startDetached(decodeInBackground(base64, QSize(QWIDGETSIZE_MAX, maxHeight), false));
  } else {
    // The box is known once the card is laid out and shown.
    base64_ = base64;
  }
}

void ReportPicture::decodeForBox() {
  if (base64_.isEmpty() || inFlight_ || !isVisible()) return;
  const QSize box = (QSizeF(size()) * devicePixelRatioF()).toSize();
  if (box.isEmpty()) return;
  // Both sides must fit: after a decode for 300 x 150 a box of 200 x 100 is covered, but 320 x 140
  // is not.
  const bool covered =
      decodedBox_.isValid() && box.width() <= decodedBox_.width() && box.height() <= decodedBox_.height();
  // A picture decoded whole, or refused, gains nothing from another decode.
  const bool whole = !decoding_ && (image_.isNull() || image_.size() == sourceSize_);
  if (covered || whole) return;
  // Both are set before the start, since a task that finished at once would otherwise have its
  // cleared inFlight_ set to true again.
  decodedBox_ = box;
  inFlight_ = true;
  startDetached(decodeInBackground(base64_, box, true));
}

void ReportPicture::startFade() {
  // The fade belongs to the picture's first frame, not to an empty box.
  if (faded_ || image_.isNull()) return;
  faded_ = true;
  fade_->start();
}

void ReportPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  decodeForBox();
  startFade();
}

void ReportPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  decodeForBox();
}

QString ReportPicture::refusalOf(const QString& base64) { return PictureDecoder::checkBase64Header(base64); }

QString ReportPicture::refusalText(const QString& refusal) {
  if (refusal.isEmpty()) return {};
  const AppLocalizations texts(QLocale().name());
  if (refusal == PictureDecoder::notAPictureRefusal()) return texts.notAPicture();
  if (refusal == PictureDecoder::invalidBase64Refusal()) return texts.pictureNotValid();
  if (refusal == PictureDecoder::emptyRefusal()) return texts.pictureEmpty();
  if (refusal == PictureDecoder::tooManyBytesRefusal())
    return texts.pictureTooManyBytes().arg(PictureDecoder::kMaxBytes / (1024 * 1024));
  // The size is read out of the refusal and the refusal rebuilt from it for comparison, so another
  // message that happens to hold two such numbers falls through to the general text.
  static const QRegularExpression size(QStringLiteral("(\\d+) × (\\d+)"));
  if (const auto m = size.match(refusal); m.hasMatch()) {
    const QSize pixels(m.captured(1).toInt(), m.captured(2).toInt());
    if (refusal == PictureDecoder::tooLargeRefusal(pixels))
      return texts.pictureTooLarge().arg(pixels.width()).arg(pixels.height());
  }
  return texts.pictureUnreadable();
}

// The parameters are values because the coroutine outlives the call that started it. Members are
// read directly only before the await; after it the widget may be destroyed, so they are reached
// through self.
QCoro::Task<> ReportPicture::decodeInBackground(QString base64, QSize box, bool byScale) {
  QPointer<ReportPicture> self(this);
  // A height bound only ever fits; the box itself is filled as the picture is shown.
  const PictureDecoder::Shrink shrink =
      byScale && scale_ == Scale::cover ? PictureDecoder::Shrink::cover : PictureDecoder::Shrink::fitInside;
  const PictureDecoder::Result result = co_await PictureDecoder::decodeBase64Later(base64, box, shrink);
  // The card may have gone meanwhile.
  if (!self) co_return;
  self->inFlight_ = false;
  self->sourceSize_ = result.sourceSize;
  const bool first = self->decoding_;
  self->decoding_ = false;
  // A later decode for a larger box that fails keeps the picture already shown.
  if (first || !result.image.isNull()) {
    self->image_ = result.image;
    self->refusal_ = result.image.isNull() ? result.refusal : QString();
    // paintEvent() compares only sizes, so a copy scaled from the earlier image would pass as
    // current if it were kept.
    self->scaled_ = QPixmap();
  }
  if (self->isVisible()) self->startFade();
  self->update();
  if (first) emit self->decoded();
  // The box may have grown while this one was decoded.
  self->decodeForBox();
}

void ReportPicture::paintRefusal(QPainter& painter) {
  const AppLocalizations texts(QLocale().name());
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  const int line = fontMetrics().height();
  const QRect reason = rect().adjusted(8, height() / 2, -8, 0);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRect(0, height() / 2 - line, width(), line), Qt::AlignCenter, texts.failed());
  painter.setFont(small);
  painter.drawText(reason, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, refusalText(refusal_));
}

void ReportPicture::paintEvent(QPaintEvent*) {
  if (image_.isNull()) {
    if (!refusal_.isEmpty()) {
      QPainter painter(this);
      paintRefusal(painter);
    }
    return;
  }
  // A grab of a picture never shown counts as its first frame.
  startFade();
  const qreal ratio = devicePixelRatioF();
  const QSize box = size() * ratio;
  const Qt::AspectRatioMode mode = scale_ == Scale::fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
  // At ratio 1, a 400 x 200 image in a 300 x 300 box becomes 300 x 150 to fit or 600 x 300 to
  // cover. The covering one is then drawn from x = (300 - 600) / 2 = -150, and the widget cuts off
  // both sides.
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
