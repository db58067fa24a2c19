/*
 * Thins a series that has far more marks than pixel columns. mergeMarks takes each point's body
 * and lines, already built in pixels, reduces them to one extent and hands it to a MarkMerger,
 * which grows the last rectangle of g.merged or starts another. paintMerged then fills those
 * rectangles, so it needs mergeMarks, or a merge made while reading, to have run first.
 */
#include <cmath>

#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

// Every type but ErrorBar goes to financialShape, so callers pass only those kinds; error bars
// ignore previousClose.
MarkShape markShape(const SeriesGeom& g, const PointGeom& pt, const PixelMap& map,
                    std::optional<double> previousClose) {
  return g.series->type == SeriesType::ErrorBar ? errorBarShape(g, pt, map) : financialShape(g, pt, map, previousClose);
}

// Edges compared one by one: this runs for every mark of a dense series.
QRectF markExtent(const QRectF& body, const MarkGeom& m) {
  // Until something has been counted the edges are placeholders: a null body at the origin would
  // otherwise stretch the extent to (0, 0).
  bool any = !body.isNull();
  double left = qMin(body.left(), body.right()), right = qMax(body.left(), body.right());
  double top = qMin(body.top(), body.bottom()), bottom = qMax(body.top(), body.bottom());
  for (const QLineF* l : {&m.a, &m.b, &m.c}) {
    if (l->isNull()) continue;
    const double x1 = qMin(l->x1(), l->x2()), x2 = qMax(l->x1(), l->x2());
    const double y1 = qMin(l->y1(), l->y2()), y2 = qMax(l->y1(), l->y2());
    if (!any) left = x1, right = x2, top = y1, bottom = y2, any = true;
    left = qMin(left, x1), right = qMax(right, x2), top = qMin(top, y1), bottom = qMax(bottom, y2);
  }
  return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

void MarkMerger::add(const QRectF& mark, const QColor& color) {
  if (mark.isNull()) return;
  // The union below compares left with left and top with top, which holds only for rectangles of
  // non-negative size.
  const QRectF extent = mark.width() < 0 || mark.height() < 0 ? mark.normalized() : mark;
  // Centres at 12.2 and 12.7 both give column 12. The key stays that of the first mark, however
  // far the rectangle grows.
  const double k = std::floor(transposed ? extent.center().y() : extent.center().x());
  // Looking no further back than the last rectangle keeps the drawn order: red, green, red in one
  // column stays three rectangles.
  if (!merged.empty() && k == key && merged.back().second == color) {
    QRectF& r = merged.back().first;
    r = QRectF(QPointF(qMin(r.left(), extent.left()), qMin(r.top(), extent.top())),
               QPointF(qMax(r.right(), extent.right()), qMax(r.bottom(), extent.bottom())));
    return;
  }
  key = k;
  merged.emplace_back(extent, color);
}

void mergeMarks(SeriesGeom& g, double columns, bool transposed) {
  // Clearing here would lose marks that have no kept points to be rebuilt from.
  if (g.mergedWhileRead) return;
  g.merged.clear();
  const SeriesType t = g.series->type;
  const bool mergeable =
      isSlotType(t) || t == SeriesType::ErrorBar || t == SeriesType::RangeArea || t == SeriesType::SplineRangeArea;
  // With 400 columns, 800 points are still drawn singly and 801 are merged. A client's own
  // segments are never merged.
  if (!mergeable || !g.segments.empty() || double(g.points.size()) <= 2 * columns) return;
  MarkMerger merger{g.merged, transposed};
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    if (!g.points[i].y) continue;
    const QRectF body = i < g.rects.size() ? g.rects[i] : QRectF();
    // Without a mark entry the rectangle is the whole mark, in its point's colour.
    if (i >= g.marks.size()) {
      merger.add(body, pointColor(g, i));
      continue;
    }
    const MarkGeom& m = g.marks[i];
    merger.add(markExtent(body, m), m.color.isValid() ? m.color : pointColor(g, i));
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
      // Moves the bottom edge only, so a flat mark still shows.
      r.setHeight(qMax(1.0, r.height()));
      r.setLeft(g.basePx + (r.left() - g.basePx) * f);
      r.setRight(g.basePx + (r.right() - g.basePx) * f);
    } else {
      r.setWidth(qMax(1.0, r.width()));
      // Each edge is scaled towards the baseline by itself: with basePx 300 and f 0.5, a top of
      // 100 goes to 200 and a bottom of 250 to 275.
      r.setTop(g.basePx + (r.top() - g.basePx) * f);
      r.setBottom(g.basePx + (r.bottom() - g.basePx) * f);
    }
    p.fillRect(r, draw::withAlpha(color, g.series->opacity));
  }
  p.restore();
}

}  // namespace chart
