#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVariantAnimation;

// One cell of a ticket's gallery: "No Image" in a 50 by 125 box for an entry without an image;
// else the cell covered by the image once decoded (fading in when it comes after the first
// frame), or "Failed" when the text is no strict Base64 or the bytes no image. The gallery makes
// image cells square.
class TicketGalleryItem : public QWidget {
  Q_OBJECT
 public:
  enum class State { noImage, pending, shown, failed };

  static constexpr int kFadeMs = 200;
  static constexpr QSize kNoImageBox{50, 125};

  TicketGalleryItem(qint64 assetGalleryId, const QString& image, QWidget* parent = nullptr);

  qint64 assetGalleryId() const { return assetGalleryId_; }
  State state() const { return state_; }
  const QPixmap& pixmap() const { return pixmap_; }
  qreal opacity() const { return opacity_; }
  // Decodes the image scaled to cover a square of `side` pixels, once, on a worker thread;
  // decoded() follows on a later turn.
  void decode(int side);
  bool isDecoding() const { return decoding_; }

  // Where "No Image" stands: a box at the top centre of the cell.
  QRect noImageBox() const;
  QSize sizeHint() const override;

 signals:
  void clicked(qint64 assetGalleryId);
  // The image was shown or failed.
  void decoded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  QCoro::Task<> decodeInBackground(int side);
  void showDecoded(const QImage& image);

  qint64 assetGalleryId_;
  QString image_;
  State state_;
  QPixmap pixmap_;
  qreal opacity_ = 1;
  bool painted_ = false;
  bool decoding_ = false;
  QString failedText_;
  QString noImageText_;
  QVariantAnimation* fade_ = nullptr;
};
