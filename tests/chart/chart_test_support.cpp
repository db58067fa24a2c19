/*
 * Renders charts to images at scale 1 and matches their pixels by one measure, the sum of the red,
 * green and blue differences with alpha ignored, which the single-pixel check and the region count
 * share.
 */
#include "chart_test_support.h"

#include <QDir>

namespace charttest {

QImage render(const chart::ChartDescription& d, QSize size, const QColor& background) {
  return chart::renderToImage(d, size, 1, background);
}

bool near(QRgb p, const QColor& c, int tolerance) {
  return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue()) <= tolerance;
}

bool near(const QImage& image, QPointF logical, const QColor& color, int tolerance) {
  // Scales the logical point to device pixels and truncates; it must land inside the image.
  const qreal r = image.devicePixelRatio();
  return near(image.pixel(int(logical.x() * r), int(logical.y() * r)), color, tolerance);
}

int count(const QImage& image, const QColor& color, const QRect& region, int tolerance) {
  // A null region means the whole image; one that misses the image gives 0.
  const QRect r = region.isNull() ? image.rect() : region.intersected(image.rect());
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += near(image.pixel(x, y), color, tolerance);
  return n;
}

void saveArtefact(const QImage& image, const QString& name) {
  QDir().mkpath(CHART_ARTEFACT_DIR);
  image.save(QString(CHART_ARTEFACT_DIR) + "/" + name + ".png");
}

}  // namespace charttest
