#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

// A report's picture in its box, fitted inside it or covering it (cut at rounded corners),
// scaled once for each size rather than on every paint. It fades in over 200 ms when it is
// first shown; after that it is painted opaque.
class ReportPicture : public QWidget {
 public:
  static constexpr int kFadeMs = 200;

  enum class Scale { fit, cover };

  ReportPicture(QImage image, Scale scale, int radius = 0, QWidget* parent = nullptr);

  // Decodes base64 picture data, at most `maxHeight` pixels high (0: as it is): a box that is
  // never taller has no use for more. A null image when it does not decode.
  static QImage decode(const QString& base64, int maxHeight = 0);

  const QImage& image() const { return image_; }
  // The opacity from 0 to 1; tests drive it with setCurrentTime.
  QVariantAnimation* fade() const { return fade_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void startFade();

  QImage image_;
  QPixmap scaled_;
  Scale scale_;
  int radius_;
  QVariantAnimation* fade_;
  bool faded_ = false;
};
