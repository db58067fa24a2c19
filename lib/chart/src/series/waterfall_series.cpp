/*
 * Turns waterfall values into floating bars, then links neighbouring bars with connector lines.
 * Reading the points fills in base, top and colour from a running total; the connectors then need
 * those tops and a rectangle for each point, so the bars must be laid out in between.
 */
#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

void readWaterfall(SeriesGeom& g) {
  const CartesianSeries& s = *g.series;
  const PointData& d = s.data;
  double total = 0;
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    const bool intermediate = d.intermediateSum && d.intermediateSum(int(i));
    const bool sum = intermediate || (d.totalSum && d.totalSum(int(i)));
    if (sum && std::isfinite(pt.x)) {
      // Its y, for tooltips and labels too, is the running total.
      pt.y = total;
      pt.base = 0;
      pt.top = total;
      const std::optional<QColor>& c = intermediate ? s.intermediateSumColor : s.totalSumColor;
      if (!pt.color && c) pt.color = c;
      // A sum bar leaves the total untouched, so later bars go on from it: 10, -4 and a sum give 0
      // to 10, 10 to 6 and 0 to 6.
      continue;
    }
    if (!pt.y) continue;
    pt.base = total;
    total += *pt.y;
    pt.top = total;
    // A colour the point already has wins over the series' negative colour.
    if (!pt.color && *pt.y < 0 && s.negativePointsColor) pt.color = s.negativePointsColor;
  }
}

void buildWaterfallConnectors(SeriesGeom& g, const PixelMap& map) {
  g.connectors.clear();
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    // A point without a value is passed over, and the connector spans the gap to the next bar.
    if (!g.points[i].y) continue;
    if (last) {
      const PointGeom& from = g.points[*last];
      const QRectF& a = g.rects[*last];
      const QRectF& b = g.rects[i];
      // From the level the last bar ended at, across to this bar; x runs upward when transposed.
      const QPointF level = map(from.x, from.top);
      g.connectors.push_back(map.transposed ? QLineF(level.x(), a.top(), level.x(), b.bottom())
                                            : QLineF(a.right(), level.y(), b.left(), level.y()));
    }
    last = i;
  }
}

void paintWaterfallConnectors(QPainter& p, const SeriesGeom& g) {
  const CartesianSeries& s = *g.series;
  if (s.connectorLineWidth <= 0 || g.connectors.empty()) return;
  QPen pen(s.connectorLineColor.value_or(QColor(0x80, 0x80, 0x80)), s.connectorLineWidth, Qt::SolidLine, Qt::FlatCap);
  if (!s.connectorLineDashArray.isEmpty())
    pen.setDashPattern(draw::dashes(s.connectorLineDashArray, s.connectorLineWidth));
  p.setPen(pen);
  p.drawLines(g.connectors.data(), int(g.connectors.size()));
}

}  // namespace chart
