/*
 * Splits a line or spline into one object per pair of neighbouring points, so that a series' own
 * renderer can supply and paint them. buildLineSegments() needs the points' pixel positions and,
 * for a spline, the finished g.path. paintLineSegments() then hands each segment its series,
 * colour and shader just before onPaint(), which by default strokes path() with getStrokePaint().
 */
#include <QPainter>

#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {

QPen LineSegment::getFillPaint() const { return getStrokePaint(); }

QPen LineSegment::getStrokePaint() const {
  const double width = series ? series->lineWidth : 2;
  QPen pen(shader.style() != Qt::NoBrush ? shader : QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  // Round caps would reach into the gaps between dashes, so a dashed line gets flat ones.
  if (series && !series->dashArray.isEmpty()) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(draw::dashes(series->dashArray, width));
  }
  return pen;
}

void LineSegment::onPaint(QPainter& p) { paintDefault(p); }

QPainterPath LineSegment::path() const {
  QPainterPath path(p1);
  path.lineTo(p2);
  return path;
}

QPainterPath SplineSegment::path() const {
  QPainterPath path(p1);
  path.cubicTo(control1, control2, p2);
  return path;
}

void LineSegment::paintDefault(QPainter& p) const {
  if (isEmpty) return;
  p.strokePath(path(), getStrokePaint());
}

void buildLineSegments(SeriesGeom& g) {
  g.lineSegments.clear();
  const CartesianSeries& s = *g.series;
  const std::shared_ptr<LineSeriesRenderer> renderer = s.onCreateLineRenderer ? s.onCreateLineRenderer() : nullptr;
  if (!renderer || g.points.size() < 2) return;
  for (std::size_t i = 0; i + 1 < g.points.size(); ++i) {
    std::shared_ptr<LineSegment> seg = renderer->createSegment();
    // One missing segment drops them all, so the list is either complete or empty.
    if (!seg) return g.lineSegments.clear();
    const PointGeom& a = g.points[i];
    const PointGeom& b = g.points[i + 1];
    seg->currentSegmentIndex = int(i);
    seg->p1 = a.pos, seg->p2 = b.pos;
    // A segment next to an empty point stays in the list, unpainted by default, so that segment i
    // still starts at point i.
    seg->isEmpty = !a.y || !b.y;
    // Straight until a spline's control points are known.
    if (auto* spline = dynamic_cast<SplineSegment*>(seg.get())) spline->control1 = a.pos, spline->control2 = b.pos;
    g.lineSegments.push_back(std::move(seg));
  }
  // A spline's control points, read back from its path: per run a move, then three elements per curve.
  if (s.type != SeriesType::Spline) return;
  // Index of the segment the next curve belongs to. With points 0, 1, 3 and 4 set and 2 empty, the
  // first run fills segment 0 and leaves 1 here; the next move searches from 2 and finds 3.
  int curve = -1;
  for (int k = 0; k < g.path.elementCount(); ++k) {
    const QPainterPath::Element e = g.path.elementAt(k);
    if (e.isMoveTo()) {
      // The run's first point: find its index.
      for (std::size_t i = std::size_t(curve + 1); i < g.points.size(); ++i)
        if (g.points[i].y && g.points[i].pos == QPointF(e)) {
          curve = int(i);
          break;
        }
      continue;
    }
    if (!e.isCurveTo() || curve < 0 || std::size_t(curve) >= g.lineSegments.size()) continue;
    if (auto* spline = dynamic_cast<SplineSegment*>(g.lineSegments[std::size_t(curve)].get())) {
      spline->control1 = QPointF(e);
      spline->control2 = QPointF(g.path.elementAt(k + 1));
    }
    ++curve;
    // Together with the loop's own step this passes the second control point and the end point.
    k += 2;
  }
}

void paintLineSegments(QPainter& p, const SeriesGeom& g, double progress) {
  const CartesianSeries& s = *g.series;
  for (const std::shared_ptr<LineSegment>& seg : g.lineSegments) {
    const std::size_t i = std::size_t(seg->currentSegmentIndex);
    seg->series = &s;
    seg->pointCount = g.count;
    seg->color = draw::withAlpha(pointColor(g, i), s.opacity);
    seg->shader = g.shader;
    seg->animationFactor = progress;
    // onPaint() may be overridden; what it changes on the painter must not reach the next segment.
    p.save();
    seg->onPaint(p);
    p.restore();
  }
}

}  // namespace chart
