/*
 * Draws one gallery cell and handles its decoding and clicks. A cell with image text starts as
 * pending and paints nothing until decode() is called from outside; the background result then
 * moves it to shown or failed, and decoded() tells the owner. A cell without text stays in the
 * no-image state and is never decoded. Painting depends only on the state, the pixmap, the fade's
 * opacity and the stored texts.
 */
#include "app/ui/view/tickets/ticket_gallery_item.h"

#include <QEvent>
#include <QPointer>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "app/core/controller/detached_task.h"
#include "helpers/picture_decoder.h"
#include "l10n/app_localizations.h"

TicketGalleryItem::TicketGalleryItem(qint64 assetGalleryId, const QString& image, QWidget* parent)
    : QWidget(parent),
      assetGalleryId_(assetGalleryId),
      image_(image),
      state_(image.isEmpty() ? State::noImage : State::pending) {
  setObjectName(QStringLiteral("ticketGalleryItem"));
  setCursor(Qt::PointingHandCursor);
  // The width is left entirely to the surrounding layout, while the height is whatever was last
  // set as fixed.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  if (state_ == State::noImage) setFixedHeight(kNoImageBox.height());
  retranslate();
}

QSize TicketGalleryItem::sizeHint() const { return state_ == State::noImage ? kNoImageBox : QSize(100, 100); }

// Centred across the width: in a cell 100 wide the box starts at x = 25.
QRect TicketGalleryItem::noImageBox() const {
  return QRect(QPoint((width() - kNoImageBox.width()) / 2, 0), kNoImageBox);
}

// Does nothing unless the cell is pending and idle, so repeated calls are harmless. The side is
// turned into device pixels: 100 at a ratio of 1.5 decodes for 150.
void TicketGalleryItem::decode(int side) {
  if (state_ != State::pending || decoding_) return;
  // Set before the start, since showDecoded() clears it when the result arrives.
  decoding_ = true;
  startDetached(decodeInBackground(qRound(side * devicePixelRatioF())));
}

QCoro::Task<> TicketGalleryItem::decodeInBackground(int side) {
  QPointer<TicketGalleryItem> self(this);
  const PictureDecoder::Result result =
      co_await PictureDecoder::decodeBase64Later(image_, QSize(side, side), PictureDecoder::Shrink::cover);
  // The cell may have gone with its gallery meanwhile.
  if (!self) co_return;
  self->showDecoded(result.image);
}

// Ends the decode for good: the state leaves pending and the source text is released, so the cell
// cannot be decoded a second time.
void TicketGalleryItem::showDecoded(const QImage& image) {
  // Must be cleared before decoded() is emitted, because the gallery checks isDecoding() in
  // response to count its free places.
  decoding_ = false;
  image_.clear();
  if (image.isNull()) {
    state_ = State::failed;
  } else {
    pixmap_ = QPixmap::fromImage(image);
    pixmap_.setDevicePixelRatio(devicePixelRatio());
    state_ = State::shown;
    // Only a cell already seen empty fades in; one decoded before its first paint appears at full
    // opacity at once.
    if (painted_) {
      fade_ = new QVariantAnimation(this);
      fade_->setStartValue(0.0);
      fade_->setEndValue(1.0);
      fade_->setDuration(kFadeMs);
      fade_->setEasingCurve(QEasingCurve::OutCubic);
      connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toReal();
        update();
      });
      opacity_ = 0;
      fade_->start(QAbstractAnimation::DeleteWhenStopped);
    }
  }
  update();
  emit decoded();
}

void TicketGalleryItem::paintEvent(QPaintEvent*) {
  painted_ = true;
  QPainter painter(this);
  switch (state_) {
    case State::noImage:
      painter.fillRect(noImageBox(), palette().color(QPalette::AlternateBase));
      painter.drawText(noImageBox(), Qt::AlignCenter | Qt::TextWordWrap, noImageText_);
      break;
    case State::failed:
      painter.fillRect(rect(), palette().color(QPalette::AlternateBase));
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, failedText_);
      break;
    case State::pending: break;
    case State::shown: {
      // Covers the square: the middle of the image, cut to the cell's shape.
      const QSizeF shown = pixmap_.deviceIndependentSize();
      // The larger ratio fills the cell both ways. A 150 by 100 image in a 100 by 100 cell gives
      // max(0.67, 1) = 1, so it is drawn 150 wide from x = -25 and loses 25 on each side.
      const qreal scale = qMax(width() / shown.width(), height() / shown.height());
      const QSizeF drawn = shown * scale;
      const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
      painter.setClipRect(rect());
      painter.setOpacity(opacity_);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawPixmap(target, pixmap_, QRectF(pixmap_.rect()));
      break;
    }
  }
}

void TicketGalleryItem::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the cell does not count as a click, so a press can be cancelled by dragging
  // away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(assetGalleryId_);
  QWidget::mouseReleaseEvent(event);
}

void TicketGalleryItem::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

// Keeps the texts ready for paintEvent(), which then needs no lookup, and repaints with the new
// ones.
void TicketGalleryItem::retranslate() {
  const AppLocalizations texts(QLocale().name());
  noImageText_ = texts.noImage();
  failedText_ = texts.failed();
  update();
}
