#include "series/series_geometry.h"

namespace chart {

// A vertical and a horizontal line through the point over its error extent, each with caps.
void buildErrorBarGeometry(SeriesGeom& g, const PixelMap& map) {
  g.marks.assign(g.points.size(), MarkGeom());
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y || i >= g.errors.size()) continue;
    const stats::ErrorExtent& e = g.errors[i];
    MarkGeom& m = g.marks[i];
    m.a = QLineF(map(pt.x, e.low), map(pt.x, e.high));
    m.b = QLineF(map(e.left, e.centreY), map(e.right, e.centreY));
    m.color = pointColor(g, i);
    pt.pos = map(pt.x, e.centreY);
  }
}

void paintErrorBars(QPainter& p, const SeriesGeom& g) {
  const CartesianSeries& s = *g.series;
  const double cap = s.capLength / 2;
  for (size_t i = 0; i < g.points.size(); ++i) {
    if (!g.points[i].y || i >= g.marks.size()) continue;
    const MarkGeom& m = g.marks[i];
    p.setPen(QPen(s.color ? *s.color : QColor(Qt::black), qMax(1.0, s.lineWidth), Qt::SolidLine, Qt::FlatCap));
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
