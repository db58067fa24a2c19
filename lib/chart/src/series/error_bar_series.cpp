#include "series/series_geometry.h"

namespace chart {

// A vertical and a horizontal line through the point over its error extent, each with caps. The
// marks take the colour they are painted in, so that merged columns look the same.
MarkShape errorBarShape(const SeriesGeom& g, const PointGeom& pt, const PixelMap& map) {
  const CartesianSeries& s = *g.series;
  const stats::ErrorExtent e = stats::errorExtent(s, g.errorSpread, pt.x, *pt.y);
  MarkShape shape;
  shape.mark.a = QLineF(map(pt.x, e.low), map(pt.x, e.high));
  shape.mark.b = QLineF(map(e.left, e.centreY), map(e.right, e.centreY));
  shape.mark.color = s.color ? *s.color : QColor(Qt::black);
  shape.pos = map(pt.x, e.centreY);
  return shape;
}

void buildErrorBarGeometry(SeriesGeom& g, const PixelMap& map) {
  g.marks.assign(g.points.size(), MarkGeom());
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    MarkShape shape = errorBarShape(g, pt, map);
    g.marks[i] = std::move(shape.mark);
    pt.pos = shape.pos;
  }
}

void paintErrorBars(QPainter& p, const SeriesGeom& g) {
  const CartesianSeries& s = *g.series;
  const double cap = s.capLength / 2;
  for (size_t i = 0; i < g.points.size(); ++i) {
    if (!g.points[i].y || i >= g.marks.size()) continue;
    const MarkGeom& m = g.marks[i];
    p.setPen(QPen(m.color, qMax(1.0, s.lineWidth), Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& l : {m.a, m.b}) {
      if (l.length() < 0.5) continue;
      p.drawLine(l);
      // Caps across the line at both ends.
      const QPointF n = QPointF(-l.dy(), l.dx()) / l.length() * cap;
      p.drawLine(QLineF(l.p1() - n, l.p1() + n));
      p.drawLine(QLineF(l.p2() - n, l.p2() + n));
    }
  }
}

}  // namespace chart
