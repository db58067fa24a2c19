#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

// A report's picture in its box, fitted inside it or covering it (cut at rounded corners),
// scaled once for each size rather than on every paint.
class ReportPicture : public QWidget {
 public:
  enum class Scale { fit, cover };

  ReportPicture(QImage image, Scale scale, int radius = 0, QWidget* parent = nullptr);

  // Decodes base64 picture data, at most `maxHeight` pixels high (0: as it is): a box that is
  // never taller has no use for more. A null image when it does not decode.
  static QImage decode(const QString& base64, int maxHeight = 0);

  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  QPixmap scaled_;
  Scale scale_;
  int radius_;
};
