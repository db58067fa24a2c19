/*
 * Builds and paints bands between a high and a low spline. The build leaves the closed bands in
 * g.path and the open curves in g.edge. Where it hands over to the straight band, g.path stays
 * cleared, and that emptiness sends painting the same way.
 */
#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

void buildSplineRangeAreaGeometry(SeriesGeom& g, const PixelMap& map, double columns) {
  g.path = QPainterPath();
  // Denser than the pixels a spline would only wiggle inside a column: the straight band,
  // reduced per column, looks the same.
  if (double(g.points.size()) > columns) {
    buildRangeAreaGeometry(g, map);
    return;
  }
  g.fills.clear();
  g.edge = QPainterPath();
  std::vector<QPointF> highs, lows;
  const auto flush = [&] {
    if (highs.empty()) return;
    QPainterPath high, low;
    appendSpline(high, highs, map, true);
    appendSpline(low, lows, map, true);
    g.edge.addPath(high);
    g.edge.addPath(low);
    QPainterPath band = high;
    // The low curve is joined backwards, so the outline runs out along the highs and home along
    // the lows; joined forwards, the band would cross itself.
    band.connectPath(low.toReversed());
    band.closeSubpath();
    g.path.addPath(band);
    highs.clear(), lows.clear();
  };
  for (PointGeom& pt : g.points) {
    if (!pt.y) {
      // A dropped point is bridged by the curve; other empty points end the band.
      if (!pt.dropped) flush();
      continue;
    }
    pt.pos = map(pt.x, pt.high);
    highs.emplace_back(pt.x, pt.high);
    lows.emplace_back(pt.x, pt.low);
  }
  flush();
}

void paintSplineRangeArea(QPainter& p, const SeriesGeom& g) {
  if (g.path.isEmpty()) return paintRangeArea(p, g);
  const CartesianSeries& s = *g.series;
  p.fillPath(g.path, g.shader.style() != Qt::NoBrush ? g.shader : QBrush(draw::withAlpha(g.color, s.opacity)));
  if (s.borderWidth <= 0 || s.borderColor.alpha() == 0) return;
  const QPen pen(s.borderColor, s.borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.strokePath(s.borderDrawMode == BorderDrawMode::All ? g.path : g.edge, pen);
}

}  // namespace chart
