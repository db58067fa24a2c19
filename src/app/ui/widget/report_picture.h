#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QPainter;
class QVariantAnimation;

// A report's picture in its box, fitted inside it or covering it (cut at rounded corners),
// scaled once for each size rather than on every paint. It fades in over 200 ms when it is
// first shown; after that it is painted opaque.
class ReportPicture : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFadeMs = 200;

  enum class Scale { fit, cover };

  ReportPicture(QImage image, Scale scale, int radius = 0, QWidget* parent = nullptr);
  // The picture of base64 data, decoded on a worker thread at most `maxHeight` pixels high: a box
  // that is never taller has no use for more. With 0 it is decoded at the size of this box once
  // it is shown, and again (one decode at a time) when the box outgrows what was decoded. Empty
  // until decoded() (and after it, when the data turn out unreadable past their header).
  ReportPicture(const QString& base64, int maxHeight, Scale scale, int radius = 0, QWidget* parent = nullptr);

  // Why base64 picture data cannot be shown, from their header alone (cheap on the UI thread);
  // empty when they may be decoded.
  static QString refusalOf(const QString& base64);
  // A decoder's refusal as the user reads it, in the app's language; Qt's own reason for a
  // picture it cannot read is English, so it is left out.
  static QString refusalText(const QString& refusal);

  const QImage& image() const { return image_; }
  // Why the decoded data show no picture; empty while decoding and once shown. The box then says
  // "Failed" with this, in the app's language, below it: never an empty box.
  const QString& refusal() const { return refusal_; }
  bool isDecoding() const { return decoding_; }
  // The opacity from 0 to 1; tests drive it with setCurrentTime.
  QVariantAnimation* fade() const { return fade_; }

 signals:
  void decoded();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void startFade();
  // Decodes for the box as shown when nothing decoded so far covers it.
  void decodeForBox();
  QCoro::Task<> decodeInBackground(QString base64, QSize box, bool byScale);

  void paintRefusal(QPainter& painter);

  QImage image_;
  QString refusal_;
  QPixmap scaled_;
  Scale scale_;
  int radius_;
  QVariantAnimation* fade_;
  bool faded_ = false;
  bool decoding_ = false;
  // Kept while the picture follows its box; shared with the record, not copied.
  QString base64_;
  // The box, in device pixels, that the last decode was asked for; invalid before.
  QSize decodedBox_;
  // The picture's own size, once known: a box larger than it needs no new decode.
  QSize sourceSize_;
  bool inFlight_ = false;
};
