#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

// Range area: runs between empty points, each closed from its high edge back along its low edge.
// A low above its high still closes a shape, so it still fills.
// Each edge is reduced per pixel column as a line is, so a long band costs what its width does.
void buildRangeAreaGeometry(SeriesGeom& g, const PixelMap& map) {
  g.fills.clear();
  g.edge = QPainterPath();
  LineReduction high(!map.transposed), low(!map.transposed);
  const auto flush = [&] {
    high.finish(), low.finish();
    for (std::size_t r = 0; r < high.runs().size() && r < low.runs().size(); ++r) {
      const QPolygonF& top = high.runs()[r];
      const QPolygonF& bottom = low.runs()[r];
      QPolygonF fill = top;
      for (auto it = bottom.crbegin(); it != bottom.crend(); ++it) fill << *it;
      g.fills.push_back(fill);
      g.edge.addPolygon(top);
      g.edge.addPolygon(bottom);
    }
    high = LineReduction(!map.transposed), low = LineReduction(!map.transposed);
  };
  // Each point's span too, for merging where the band is denser than the pixels.
  g.rects.assign(g.points.size(), QRectF());
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) {
      if (!pt.dropped) flush();
      continue;
    }
    pt.pos = map(pt.x, pt.high);
    const QPointF lowPx = map(pt.x, pt.low);
    high.add(pt.pos);
    low.add(lowPx);
    g.rects[i] = QRectF(pt.pos, lowPx).normalized();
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
