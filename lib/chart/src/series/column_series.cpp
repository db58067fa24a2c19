#include "series/series_geometry.h"

namespace chart {

// Column, bar and their stacked forms: one rectangle per point from its base to its top.
void buildRectGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot) {
  const CartesianSeries& s = *g.series;
  const double group = slot.slot * s.width;
  const double sub = group / qMax(1, slot.count);
  g.rects.assign(g.points.size(), QRectF());
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    const double left = pt.x - group / 2 + slot.position * sub + sub * s.spacing / 2;
    const double right = left + sub * (1 - s.spacing);
    g.rects[i] = QRectF(map(left, pt.base), map(right, pt.top)).normalized();
    pt.pos = map((left + right) / 2, pt.top);
  }
}

}  // namespace chart
