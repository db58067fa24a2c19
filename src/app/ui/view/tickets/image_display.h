#pragma once

#include <QImage>
#include <QWidget>

class QByteArray;

// A picture scaled to fit the space it is given, centred, its shape kept; never taller than
// kMaxHeight.
class ImageDisplay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxHeight = 320;

  explicit ImageDisplay(const QByteArray& imageBytes, QWidget* parent = nullptr);

  const QImage& image() const { return image_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};
