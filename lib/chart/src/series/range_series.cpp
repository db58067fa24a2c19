#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

// Range area: runs between empty points, each closed from its high edge back along its low edge.
// A low above its high still closes a shape, so it still fills.
void buildRangeAreaGeometry(SeriesGeom& g, const PixelMap& map) {
  g.fills.clear();
  g.edge = QPainterPath();
  QPolygonF high, low;
  const auto flush = [&] {
    if (high.isEmpty()) return;
    QPolygonF fill = high;
    for (auto it = low.crbegin(); it != low.crend(); ++it) fill << *it;
    g.fills.push_back(fill);
    g.edge.addPolygon(high);
    g.edge.addPolygon(low);
    high.clear(), low.clear();
  };
  for (PointGeom& pt : g.points) {
    if (!pt.y) {
      if (!pt.dropped) flush();
      continue;
    }
    pt.pos = map(pt.x, pt.high);
    high << pt.pos;
    low << map(pt.x, pt.low);
  }
  flush();
}

void paintRangeArea(QPainter& p, const SeriesGeom& g) {
  const CartesianSeries& s = *g.series;
  p.setPen(Qt::NoPen);
  p.setBrush(g.shader.style() != Qt::NoBrush ? g.shader : QBrush(draw::withAlpha(g.color, s.opacity)));
  for (const QPolygonF& f : g.fills) p.drawPolygon(f);
  if (s.borderWidth <= 0 || s.borderColor.alpha() == 0) return;
  p.setBrush(Qt::NoBrush);
  const QPen pen(s.borderColor, s.borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (s.borderDrawMode == BorderDrawMode::All) {
    p.setPen(pen);
    for (const QPolygonF& f : g.fills) p.drawPolygon(f);
  } else {
    p.strokePath(g.edge, pen);
  }
}

}  // namespace chart
