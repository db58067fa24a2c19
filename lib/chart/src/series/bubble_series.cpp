/*
 * Turns points into circles and paints them. The build step stores a full-size square per point in
 * `rects`, and painting scales it about its centre by the animation progress, so the geometry need
 * not be rebuilt while bubbles grow. Painting either stamps cached images, for large plain series,
 * or draws ellipses one by one. Both steps skip points without a y value.
 */
#include <QPaintDevice>
#include <QPainter>

#include "core/draw.h"
#include "series/series_geometry.h"

#include <cmath>
#include <map>

namespace chart {

// A circle per point whose radius runs from the minimum to the maximum radius as the size runs
// over the sizes of the chart.
void buildBubbleGeometry(SeriesGeom& g, const PixelMap& map, double minSize, double maxSize) {
  const CartesianSeries& s = *g.series;
  g.rects.assign(g.points.size(), QRectF());
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    pt.pos = map(pt.x, pt.top);
    // Negative sizes count by magnitude. Size 20 between 10 and 30 gives t = 0.5, so radii of 4 to
    // 10 yield 7; when the sizes do not differ, t is 1 and bubbles get the maximum radius.
    const double t = maxSize > minSize ? (std::abs(pt.size) - minSize) / (maxSize - minSize) : 1;
    const double r = s.minimumRadius + (s.maximumRadius - s.minimumRadius) * qBound(0.0, t, 1.0);
    g.rects[i] = QRectF(pt.pos.x() - r, pt.pos.y() - r, 2 * r, 2 * r);
  }
}

void paintBubbles(QPainter& p, const SeriesGeom& g, double progress) {
  const CartesianSeries& s = *g.series;
  p.setPen(s.borderWidth > 0 && s.borderColor.alpha() ? QPen(s.borderColor, s.borderWidth) : QPen(Qt::NoPen));
  std::optional<QBrush> gradient;
  if (s.gradient) {
    QGradient grad = *s.gradient;
    // Makes the gradient span each bubble's own box instead of painter coordinates.
    grad.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient = QBrush(grad);
  }
  // Gradient colours do not pass through withAlpha as plain ones do, so the series' opacity goes
  // on the painter.
  if (gradient) p.setOpacity(p.opacity() * s.opacity);
  // Many plain bubbles: each look (colour, radius to a quarter pixel) drawn once into an image that
  // is then copied to every centre, far cheaper than as many anti-aliased ellipses.
  constexpr std::size_t kStamped = 2000;
  const bool plain = !gradient && (s.borderWidth <= 0 || s.borderColor.alpha() == 0);
  if (plain && g.points.size() > kStamped && p.device()) {
    const double ratio = p.device()->devicePixelRatioF();
    std::map<std::pair<QRgb, int>, QImage> stamps;
    const double k = qBound(0.0, progress, 1.0);
    for (size_t i = 0; i < g.points.size(); ++i) {
      if (!g.points[i].y) continue;
      // The diameter in quarter units, which lets near-equal bubbles share a stamp: a width of
      // 10.1 at progress 0.5 gives 20.2, rounded to 20, so d is 5.
      const int quarters = int(std::lround(g.rects[i].width() * k * 4));
      if (quarters <= 0) continue;
      const QRgb color = draw::withAlpha(pointColor(g, i), s.opacity).rgba();
      QImage& stamp = stamps[{color, quarters}];
      const double d = quarters / 4.0;
      if (stamp.isNull()) {
        // One unit of margin on either side keeps the soft edge from being cut off: d = 5 at ratio
        // 2 needs 14 pixels.
        const int side = int(std::ceil((d + 2) * ratio));
        stamp = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        // Must precede the stamp's painter, which then draws in the same logical units as the
        // target.
        stamp.setDevicePixelRatio(ratio);
        stamp.fill(Qt::transparent);
        QPainter sp(&stamp);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor::fromRgba(color));
        sp.drawEllipse(QRectF(1, 1, d, d));
      }
      // The circle's centre lies d / 2 + 1 in from the stamp's corner, margin included.
      p.drawImage(g.rects[i].center() - QPointF(d / 2 + 1, d / 2 + 1), stamp);
    }
    return;
  }
  for (size_t i = 0; i < g.points.size(); ++i) {
    if (!g.points[i].y) continue;
    const QRectF& r = g.rects[i];
    const double k = qBound(0.0, progress, 1.0);
    const QRectF shown(r.center().x() - r.width() * k / 2, r.center().y() - r.height() * k / 2, r.width() * k,
                       r.height() * k);
    p.setBrush(gradient ? *gradient : QBrush(draw::withAlpha(pointColor(g, i), s.opacity)));
    p.drawEllipse(shown);
  }
}

}  // namespace chart
