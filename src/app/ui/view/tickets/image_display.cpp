/*
 * Decodes the bytes once, in the constructor, and derives both the height and the painted area
 * from the stored image; a null image gives height 0 and paints nothing.
 */
#include "app/ui/view/tickets/image_display.h"

#include <QByteArray>
#include <QPainter>

#include "helpers/picture_decoder.h"

ImageDisplay::ImageDisplay(const QByteArray& imageBytes, QWidget* parent)
    : QWidget(parent), image_(PictureDecoder::decode(imageBytes).image) {
  setObjectName(QStringLiteral("imageDisplay"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ImageDisplay::heightForWidth(int width) const {
  if (image_.isNull() || image_.width() == 0) return 0;
  // Multiplies before dividing: 640 by 480 at width 320 gives 240, while at width 600 the result
  // 450 is cut to 320.
  return qMin(kMaxHeight, width * image_.height() / image_.width());
}

QSize ImageDisplay::sizeHint() const { return {320, heightForWidth(320)}; }

void ImageDisplay::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize shown = image_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.drawImage(target, image_);
}
