#include "series/series_geometry.h"
#include "core/draw.h"

#include <cmath>

namespace chart {

QPolygonF reduceRun(const QPolygonF& run, bool alongX, double columns) {
  if (run.size() < 4 * qMax(1.0, columns)) return run;
  QPolygonF out;
  out.reserve(int(columns) * 4 + 4);
  const auto key = [alongX](const QPointF& p) { return std::floor(alongX ? p.x() : p.y()); };
  const auto value = [alongX](const QPointF& p) { return alongX ? p.y() : p.x(); };
  int first = 0, lo = 0, hi = 0;
  const auto flush = [&](int last) {
    out << run[first];
    const int a = qMin(lo, hi), b = qMax(lo, hi);
    if (a != first) out << run[a];
    if (b != a && b != first) out << run[b];
    if (last != b && last != first) out << run[last];
  };
  for (int i = 1; i < run.size(); ++i) {
    if (key(run[i]) != key(run[first])) {
      flush(i - 1);
      first = lo = hi = i;
      continue;
    }
    if (value(run[i]) < value(run[lo])) lo = i;
    if (value(run[i]) > value(run[hi])) hi = i;
  }
  flush(int(run.size()) - 1);
  return out;
}

// Line, spline, area, spline area and scatter: pixel runs between empty points.
void buildLineGeometry(SeriesGeom& g, const PixelMap& map, const QRectF& plot) {
  const SeriesType type = g.series->type;
  const double columns = map.transposed ? plot.height() : plot.width();
  // Runs: index ranges between gaps; dropped points inside a range are passed over.
  std::vector<std::pair<size_t, size_t>> runs;
  size_t begin = 0;
  bool open = false;
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) {
      if (!pt.dropped && open) runs.emplace_back(begin, i), open = false;
      continue;
    }
    pt.pos = map(pt.x, pt.top);
    if (!open) begin = i, open = true;
  }
  if (open) runs.emplace_back(begin, g.points.size());
  for (const auto& [from, to] : runs) {
    size_t last = to - 1;
    while (!g.points[last].y) --last;
    const PointGeom& firstPt = g.points[from];
    const PointGeom& lastPt = g.points[last];
    if (type == SeriesType::Spline || type == SeriesType::SplineArea) {
      std::vector<QPointF> data;
      data.reserve(to - from);
      for (size_t i = from; i < to; ++i)
        if (g.points[i].y) data.emplace_back(g.points[i].x, g.points[i].top);
      if (type == SeriesType::Spline) {
        appendSpline(g.path, data, map, true);
      } else {
        QPainterPath edge;
        appendSpline(edge, data, map, true);
        g.edge.addPath(edge);
        QPainterPath fill;
        fill.moveTo(map(firstPt.x, firstPt.base));
        fill.lineTo(firstPt.pos);
        appendSpline(fill, data, map, false);
        fill.lineTo(map(lastPt.x, lastPt.base));
        fill.closeSubpath();
        g.path.addPath(fill);
      }
      continue;
    }
    QPolygonF line;
    line.reserve(qsizetype(to - from));
    for (size_t i = from; i < to; ++i)
      if (g.points[i].y) line << g.points[i].pos;
    line = reduceRun(line, !map.transposed, columns);
    if (isAreaType(type)) {
      g.edge.addPolygon(line);
      QPolygonF fill = line;
      fill.prepend(map(firstPt.x, firstPt.base));
      fill << map(lastPt.x, lastPt.base);
      g.path.addPolygon(fill);
      g.path.closeSubpath();
    } else if (type == SeriesType::Line) {
      g.runs.push_back(std::move(line));
    }
  }
}

void paintMarkers(QPainter& p, const SeriesGeom& g, const QColor& background) {
  const CartesianSeries& s = *g.series;
  const bool scatter = s.type == SeriesType::Scatter;
  if (!scatter && !s.marker.visible) return;
  const MarkerSettings& m = s.marker;
  const QColor fill = scatter ? (m.color ? *m.color : g.color) : m.color.value_or(background);
  const QColor border = scatter ? (m.borderColor ? *m.borderColor : s.borderColor) : m.borderColor.value_or(g.color);
  const double bw = scatter && !m.borderColor ? s.borderWidth : m.borderWidth;
  for (const PointGeom& pt : g.points) {
    if (!pt.y) continue;
    const QRectF r(pt.pos.x() - m.width / 2, pt.pos.y() - m.height / 2, m.width, m.height);
    draw::shape(p, m.shape, r, fill, border, bw);
  }
}

}  // namespace chart
