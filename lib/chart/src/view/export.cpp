/*
 * Draws a chart without a widget, onto a given painter or into a new image, and encodes images as
 * PNG. Each drawing makes its own scene without a runtime, so no state passes between calls.
 */
#include <QBuffer>
#include <QPainter>
#include <chart/view/export.h>

#include "view/scene_factory.h"

namespace chart {

void paintChart(QPainter& painter, const QRectF& rect, const ChartDescription& description) {
  const auto scene = makeScene(description, rect, themeFor(description, Qt::transparent), nullptr);
  scene->paint(painter, 0);
}

QImage renderToImage(const ChartDescription& description, QSize logicalSize, qreal pixelRatio,
                     const QColor& background) {
  QImage image(logicalSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  // Fills the undefined pixels of the new image; the same color also picks the theme.
  image.fill(background);
  QPainter p(&image);
  const auto scene =
      makeScene(description, QRectF(QPointF(), QSizeF(logicalSize)), themeFor(description, background), nullptr);
  scene->paint(p, 0);
  return image;
}

QByteArray encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace chart
