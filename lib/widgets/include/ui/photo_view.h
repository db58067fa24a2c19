#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QImage;

namespace ui {

// One picture over the widget's background, fitted whole and centred when set or when the widget
// is resized while fitted. The wheel zooms about the pointer, from the fitted size up to eight
// times it; a drag with the left button pans, keeping the picture over the view where it is
// larger than the view and centred where it is not.
class PhotoView : public QWidget {
  Q_OBJECT
 public:
  explicit PhotoView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  const QPixmap& pixmap() const { return pixmap_; }

  // Widget pixels per picture pixel.
  qreal scale() const { return scale_; }
  qreal fitScale() const;
  // Where the picture lies, in widget coordinates.
  QRectF imageRect() const;

  void fit();
  // Multiplies the scale by `factor` within the limits, keeping the picture point under `anchor`.
  void zoomBy(qreal factor, QPointF anchor);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void clampOffset();
  void updateCursor();

  QPixmap pixmap_;
  qreal scale_ = 1;
  QPointF offset_;  // the picture's top left corner in widget coordinates
  bool fitted_ = true;
  bool dragging_ = false;
  QPointF dragFrom_;
};

}  // namespace ui
