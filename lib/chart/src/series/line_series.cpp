#include "series/series_geometry.h"
#include "core/draw.h"

#include <cmath>

namespace chart {

void closeAreaFills(SeriesGeom& g, bool transposed) {
  g.fills.clear();
  for (const QPolygonF& run : g.line.runs()) {
    if (run.isEmpty()) continue;
    if (isDenseRun(run, !transposed)) {
      g.fills.push_back(bandEnvelope(run, {}, g.basePx, !transposed));
      continue;
    }
    QPolygonF fill;
    fill.reserve(run.size() + 2);
    const QPointF first = run.first(), last = run.last();
    fill << (transposed ? QPointF(g.basePx, first.y()) : QPointF(first.x(), g.basePx));
    fill << run;
    fill << (transposed ? QPointF(g.basePx, last.y()) : QPointF(last.x(), g.basePx));
    g.fills.push_back(std::move(fill));
  }
}

// Pixel positions of the kept points, then runs between empty points: a spline path, or the
// reduced line of a line or area.
void buildLineGeometry(SeriesGeom& g, const PixelMap& map) {
  const SeriesType type = g.series->type;
  for (PointGeom& pt : g.points)
    if (pt.y) pt.pos = map(pt.x, pt.top);
  if (type == SeriesType::Scatter) return;
  if (isPolylineType(type)) {
    resetLine(g, map.transposed);
    for (const PointGeom& pt : g.points) {
      if (pt.y) addLinePoint(g, pt.pos, pt.color, map.transposed);
      else if (!pt.dropped) lineGap(g);
    }
    g.line.finish();
    if (isStackedType(type) && isAreaType(type)) closeStackedFills(g, map);
    else if (isAreaType(type)) closeAreaFills(g, map.transposed);
    if (type == SeriesType::Line) buildLineSegments(g);
    return;
  }
  // Splines: runs of data points between gaps; dropped points are passed over.
  std::vector<QPointF> data;
  const auto flush = [&] {
    if (data.empty()) return;
    if (type == SeriesType::Spline) {
      appendSpline(g.path, data, map, true);
    } else {
      QPainterPath edge;
      appendSpline(edge, data, map, true);
      g.edge.addPath(edge);
      QPainterPath fill;
      fill.moveTo(map(data.front().x(), g.points.front().base));
      fill.lineTo(map(data.front().x(), data.front().y()));
      appendSpline(fill, data, map, false);
      fill.lineTo(map(data.back().x(), g.points.front().base));
      fill.closeSubpath();
      g.path.addPath(fill);
    }
    data.clear();
  };
  for (const PointGeom& pt : g.points) {
    if (pt.y) data.emplace_back(pt.x, pt.top);
    else if (!pt.dropped) flush();
  }
  flush();
  if (type == SeriesType::Spline) buildLineSegments(g);
}

void paintMarkers(QPainter& p, const SeriesGeom& g, const QColor& background) {
  const CartesianSeries& s = *g.series;
  const bool scatter = s.type == SeriesType::Scatter;
  if (!scatter && !s.marker.visible) return;
  const MarkerSettings& m = s.marker;
  const QColor fill = scatter ? (m.color ? *m.color : g.color) : m.color.value_or(background);
  const QColor border = scatter ? (m.borderColor ? *m.borderColor : s.borderColor) : m.borderColor.value_or(g.color);
  const double bw = scatter && !m.borderColor ? s.borderWidth : m.borderWidth;
  const bool plain = !g.renderer && !(g.markerRender && *g.markerRender);
  const double baseOpacity = p.opacity();
  for (std::size_t i = 0; i < g.points.size(); ++i) {
    const PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    if (g.selection) p.setOpacity(baseOpacity * selectionOpacity(g, i));
    if (plain && !pt.filled) {
      draw::shape(p, m.shape, QRectF(pt.pos.x() - m.width / 2, pt.pos.y() - m.height / 2, m.width, m.height), fill, border, bw);
      continue;
    }
    MarkerRenderArgs args{g.index, int(i), m.shape, QSizeF(m.width, m.height), fill, border, bw};
    if (pt.filled) args.color = s.emptyPointColor, args.borderColor = s.emptyPointBorderColor, args.borderWidth = s.emptyPointBorderWidth;
    if (g.markerRender && *g.markerRender) (*g.markerRender)(args);
    MarkerPaint mp{QRectF(pt.pos - QPointF(args.size.width() / 2, args.size.height() / 2), args.size), args.shape,
                   QBrush(args.color),
                   args.borderWidth > 0 && args.borderColor.alpha() ? QPen(args.borderColor, args.borderWidth) : QPen(Qt::NoPen)};
    if (g.renderer) g.renderer->drawDataMarker(int(i), p, mp);
    else SeriesRenderer::paintDefaultMarker(p, mp);
  }
  p.setOpacity(baseOpacity);
}

}  // namespace chart
