#include <cmath>

#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

void mergeMarks(SeriesGeom& g, double columns, bool transposed) {
  g.merged.clear();
  const SeriesType t = g.series->type;
  const bool mergeable = isSlotType(t) || t == SeriesType::ErrorBar || t == SeriesType::RangeArea || t == SeriesType::SplineRangeArea;
  if (!mergeable || !g.segments.empty() || double(g.points.size()) <= 2 * columns) return;
  const auto keyOf = [&](const QRectF& r) { return std::floor(transposed ? r.center().y() : r.center().x()); };
  double key = 0;
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    if (!g.points[i].y) continue;
    QRectF r = i < g.rects.size() ? g.rects[i] : QRectF();
    QColor color = pointColor(g, i);
    if (i < g.marks.size()) {
      const MarkGeom& m = g.marks[i];
      for (const QLineF& l : {m.a, m.b, m.c})
        if (!l.isNull()) r = r.isNull() ? QRectF(l.p1(), l.p2()).normalized() : r.united(QRectF(l.p1(), l.p2()).normalized());
      if (m.color.isValid()) color = m.color;
    }
    if (r.isNull()) continue;
    const double k = keyOf(r);
    if (!g.merged.empty() && k == key && g.merged.back().second == color) {
      g.merged.back().first = g.merged.back().first.united(r);
      continue;
    }
    key = k;
    g.merged.emplace_back(r, color);
  }
}

void paintMerged(QPainter& p, const SeriesGeom& g, double progress, bool transposed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const double f = qBound(0.0, progress, 1.0);
  for (const auto& [rect, color] : g.merged) {
    QRectF r = rect;
    // At least a pixel across, growing from the baseline while animating.
    if (transposed) {
      r.setHeight(qMax(1.0, r.height()));
      r.setLeft(g.basePx + (r.left() - g.basePx) * f);
      r.setRight(g.basePx + (r.right() - g.basePx) * f);
    } else {
      r.setWidth(qMax(1.0, r.width()));
      r.setTop(g.basePx + (r.top() - g.basePx) * f);
      r.setBottom(g.basePx + (r.bottom() - g.basePx) * f);
    }
    p.fillRect(r, draw::withAlpha(color, g.series->opacity));
  }
  p.restore();
}

}  // namespace chart
