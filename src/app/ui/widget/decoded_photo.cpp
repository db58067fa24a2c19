/*
 * Shows a base64 picture once it has been decoded, or a refusal text if it could not be:
 * decodedPhoto returns the box, and showDecoded fills the photo or swaps in the label when the
 * result arrives.
 */
#include "app/ui/widget/decoded_photo.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/report_picture.h"
#include "helpers/picture_decoder.h"
#include "ui/photo_view.h"

namespace {

// Decoded on a worker thread; the page, and with it both widgets, may be gone when it ends.
QCoro::Task<> showDecoded(QPointer<ui::PhotoView> photo, QPointer<QLabel> refusal, QString base64) {
  // The parameters are held by value, so the text stays valid across the suspension even after
  // decodedPhoto has returned.
  const PictureDecoder::Result result = co_await PictureDecoder::decodeBase64Later(base64);
  if (!photo || !refusal) co_return;
  photo->setImage(result.image);
  if (!result.image.isNull()) co_return;
  photo->hide();
  refusal->setText(ReportPicture::refusalText(result.refusal));
  refusal->show();
}

}  // namespace

QWidget* decodedPhoto(const QString& base64, const char* photoName, const char* refusalName) {
  auto* photo = new ui::PhotoView;
  photo->setObjectName(QLatin1String(photoName));
  auto* refusal = new QLabel;
  refusal->setObjectName(QLatin1String(refusalName));
  refusal->setTextFormat(Qt::PlainText);
  refusal->setAlignment(Qt::AlignCenter);
  refusal->setWordWrap(true);
  refusal->hide();
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(photo);
  layout->addWidget(refusal);
  startDetached(showDecoded(photo, refusal, base64));
  // The box has no parent yet, so the caller must place or delete it.
  return box;
}
