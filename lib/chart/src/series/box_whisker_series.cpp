#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

// A box from the lower to the upper quartile with the median across it, whiskers to the extremes
// within 1.5 IQR with caps, the mean as a cross and outliers as circles.
void buildBoxGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot) {
  const CartesianSeries& s = *g.series;
  g.rects.assign(g.points.size(), QRectF());
  g.marks.assign(g.points.size(), MarkGeom());
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y || i >= g.boxes.size()) continue;
    const stats::Box& b = g.boxes[i];
    const auto [left, right] = slotSpan(pt.x, slot, s);
    const double centre = (left + right) / 2;
    const double capLeft = centre - (right - left) / 4, capRight = centre + (right - left) / 4;
    MarkGeom& m = g.marks[i];
    g.rects[i] = QRectF(map(left, b.lowerQuartile), map(right, b.upperQuartile)).normalized();
    m.a = QLineF(map(left, b.median), map(right, b.median));
    m.b = QLineF(map(capLeft, b.maximum), map(capRight, b.maximum));
    m.c = QLineF(map(capLeft, b.minimum), map(capRight, b.minimum));
    m.mean = map(centre, b.mean);
    m.color = pointColor(g, i);
    for (double o : b.outliers) m.outliers.push_back(map(centre, o));
    pt.pos = map(centre, b.maximum);
  }
}

void paintBoxes(QPainter& p, const SeriesGeom& g, const QColor& background) {
  const CartesianSeries& s = *g.series;
  // Without a border colour the lines contrast with what the chart sits on.
  const QColor line = s.borderColor.alpha()           ? s.borderColor
                      : background.lightnessF() < 0.5 ? QColor(0xDB, 0xDB, 0xDB)
                                                      : QColor(0x33, 0x33, 0x33);
  for (size_t i = 0; i < g.points.size(); ++i) {
    if (!g.points[i].y || i >= g.marks.size()) continue;
    const MarkGeom& m = g.marks[i];
    const QRectF& box = g.rects[i];
    p.setPen(QPen(line, 1));
    // Whiskers from the box to the caps.
    p.drawLine(m.b.center(), QPointF(m.b.center().x(), box.top()));
    p.drawLine(QPointF(m.c.center().x(), box.bottom()), m.c.center());
    p.drawLine(m.b);
    p.drawLine(m.c);
    p.setBrush(draw::withAlpha(m.color, s.opacity));
    p.drawRect(box);
    p.drawLine(m.a);
    if (s.showMean) {
      const double r = 4;
      p.drawLine(QLineF(m.mean.x() - r, m.mean.y() - r, m.mean.x() + r, m.mean.y() + r));
      p.drawLine(QLineF(m.mean.x() - r, m.mean.y() + r, m.mean.x() + r, m.mean.y() - r));
    }
    const MarkerSettings& mk = s.marker;
    for (const QPointF& o : m.outliers)
      draw::shape(p, mk.shape, QRectF(o.x() - mk.width / 2, o.y() - mk.height / 2, mk.width, mk.height),
                  mk.color.value_or(background), mk.borderColor.value_or(m.color), mk.borderWidth);
  }
}

}  // namespace chart
