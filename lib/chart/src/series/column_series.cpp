/*
 * Builds and paints series drawn as one rectangle per point, along with their tracks, custom
 * segments, default markers and selection looks. buildRectGeometry must run first: it fills the
 * rectangles and tracks by point index and asks a custom renderer for segments. paintRectSeries
 * then loads a segment with the point's current state and calls its onPaint, which by default ends
 * in paintDefault. Segments therefore hold no lasting state of their own in the fields set there.
 */
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "core/draw.h"
#include "series/series_geometry.h"

namespace chart {
namespace {

QPainterPath roundedRect(const QRectF& r, const CornerRadius& c) {
  // Radii stop at half the shorter side so that neighbouring corners cannot overlap: a 10 by 40
  // column with radius 8 is rounded by 5.
  const double limit = qMin(r.width(), r.height()) / 2;
  const auto clamp = [&](double v) { return qBound(0.0, v, limit); };
  const double tl = clamp(c.topLeft), tr = clamp(c.topRight), br = clamp(c.bottomRight), bl = clamp(c.bottomLeft);
  QPainterPath path;
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  // The square corner serves as the control point of the curve, here and at the other three.
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + tr));
  path.lineTo(r.right(), r.bottom() - br);
  path.quadTo(r.bottomRight(), QPointF(r.right() - br, r.bottom()));
  path.lineTo(r.left() + bl, r.bottom());
  path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bl));
  path.lineTo(r.left(), r.top() + tl);
  path.quadTo(r.topLeft(), QPointF(r.left() + tl, r.top()));
  path.closeSubpath();
  return path;
}

void drawRect(QPainter& p, const QRectF& r, const CornerRadius& c) {
  if (c.any()) p.drawPath(roundedRect(r, c));
  else p.drawRect(r);
}

}  // namespace

// A shader wins over the series' gradient, and the gradient over the plain colour.
QBrush ColumnSegment::getFillPaint() const {
  if (shader.style() != Qt::NoBrush) return shader;
  if (series && series->gradient) {
    QGradient g = *series->gradient;
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    return QBrush(g);
  }
  return QBrush(color);
}

QPen ColumnSegment::getStrokePaint() const {
  if (!series || series->borderWidth <= 0 || series->borderColor.alpha() == 0) return QPen(Qt::NoPen);
  return QPen(series->borderColor, series->borderWidth);
}

void ColumnSegment::onPaint(QPainter& p) { paintDefault(p); }

void SeriesRenderer::drawDataMarker(int, QPainter& p, MarkerPaint& marker) { paintDefaultMarker(p, marker); }

void SeriesRenderer::paintDefaultMarker(QPainter& p, const MarkerPaint& m) {
  // A position that is not finite has no place on the canvas, so nothing is drawn.
  if (!std::isfinite(m.rect.center().x()) || !std::isfinite(m.rect.center().y())) return;
  // Line shapes enclose no area to fill. Without a stroke they would vanish, so they borrow the
  // fill's colour for a pen of width 1.
  const bool line = m.shape == Shape::HorizontalLine || m.shape == Shape::VerticalLine;
  p.setBrush(line ? QBrush(Qt::NoBrush) : m.fill);
  p.setPen(line && m.stroke.style() == Qt::NoPen ? QPen(m.fill.color(), 1) : m.stroke);
  p.drawPath(draw::shapePath(m.shape, m.rect));
}

// The track goes first so that the column lies over it, and it is not scaled by the animation.
void ColumnSegment::paintDefault(QPainter& p) const {
  const CornerRadius corners = series ? series->borderRadius : CornerRadius{};
  if (track && series) {
    p.setPen(series->trackBorderWidth > 0 && series->trackBorderColor.alpha()
                 ? QPen(series->trackBorderColor, series->trackBorderWidth)
                 : QPen(Qt::NoPen));
    p.setBrush(series->trackColor);
    drawRect(p, *track, corners);
  }
  if (!segmentRect) return;
  // Grows from the baseline with the animation.
  QRectF r = *segmentRect;
  const double f = qBound(0.0, animationFactor, 1.0);
  // Both edges move from the baseline, so range columns that do not touch it grow correctly too.
  // With the baseline at 200, an edge at 100 stands at 150 when the factor is 0.5.
  if (transposed) {
    r.setLeft(basePx + (r.left() - basePx) * f);
    r.setRight(basePx + (r.right() - basePx) * f);
  } else {
    r.setTop(basePx + (r.top() - basePx) * f);
    r.setBottom(basePx + (r.bottom() - basePx) * f);
  }
  p.setPen(getStrokePaint());
  p.setBrush(getFillPaint());
  drawRect(p, r, corners);
}

// Column, bar, range column and histogram: one rectangle per point from its base to its top.
void buildRectGeometry(SeriesGeom& g, const PixelMap& map, const RectSlot& slot, const QRectF& plot) {
  const CartesianSeries& s = *g.series;
  // Sized to the points so that indexes match; a point without a value keeps an empty rectangle.
  g.rects.assign(g.points.size(), QRectF());
  g.tracks.clear();
  if (s.isTrackVisible) g.tracks.assign(g.points.size(), QRectF());
  for (size_t i = 0; i < g.points.size(); ++i) {
    PointGeom& pt = g.points[i];
    if (!pt.y) continue;
    const auto [left, right] = slotSpan(pt.x, slot, s);
    // Normalized because the base may map to either side of the top, for instance with negative
    // values.
    g.rects[i] = QRectF(map(left, pt.base), map(right, pt.top)).normalized();
    pt.pos = map((left + right) / 2, pt.top);
    if (s.isTrackVisible) {
      const QRectF& r = g.rects[i];
      const double pad = s.trackPadding;
      // The track runs the whole length of the plot along the value axis and is padded only across
      // the column.
      g.tracks[i] = map.transposed ? QRectF(plot.left(), r.top() - pad, plot.width(), r.height() + 2 * pad)
                                   : QRectF(r.left() - pad, plot.top(), r.width() + 2 * pad, plot.height());
    }
  }
  g.segments.clear();
  if (s.onCreateRenderer) {
    // A renderer already held by the geometry is reused before a new one is requested. If the
    // factory returns null, no segments are made and painting falls back to the default one.
    const std::shared_ptr<SeriesRenderer> renderer = g.renderer ? g.renderer : s.onCreateRenderer();
    for (size_t i = 0; renderer && i < g.points.size(); ++i) g.segments.push_back(renderer->createSegment());
  }
}

void paintRectSeries(QPainter& p, const SeriesGeom& g, double progress, bool transposed) {
  const CartesianSeries& s = *g.series;
  ColumnSegment own;
  for (size_t i = 0; i < g.points.size(); ++i) {
    // Points without a custom segment share `own`, so the fields below are set anew for each
    // point, or the previous point's values would show through.
    ColumnSegment& seg = i < g.segments.size() && g.segments[i] ? *g.segments[i] : own;
    seg.series = &s;
    seg.currentSegmentIndex = int(i);
    seg.animationFactor = progress;
    seg.color = draw::withAlpha(selectionColor(g, i, pointColor(g, i)), s.opacity);
    seg.segmentRect = g.points[i].y ? std::optional<QRectF>(g.rects[i]) : std::nullopt;
    seg.track = i < g.tracks.size() && g.points[i].y ? std::optional<QRectF>(g.tracks[i]) : std::nullopt;
    seg.shader = g.shader;
    seg.basePx = g.basePx;
    seg.transposed = transposed;
    // Keeps the pen, brush and opacity that a custom onPaint sets from reaching the next point.
    p.save();
    // Multiplied, so that selection fades on top of any opacity the painter already has.
    p.setOpacity(p.opacity() * selectionOpacity(g, i));
    seg.onPaint(p);
    p.restore();
  }
}

// With no selection in force points stay fully opaque; otherwise those not listed take the
// unselected opacity.
double selectionOpacity(const SeriesGeom& g, std::size_t i) {
  if (!g.selection) return 1;
  const auto& s = *g.selection;
  return std::find(s.points.begin(), s.points.end(), int(i)) != s.points.end() ? s.selectedOpacity
                                                                               : s.unselectedOpacity;
}

QColor selectionColor(const SeriesGeom& g, std::size_t i, const QColor& own) {
  if (!g.selection) return own;
  const auto& s = *g.selection;
  const bool selected = std::find(s.points.begin(), s.points.end(), int(i)) != s.points.end();
  // A selection colour left unset keeps the point's own colour.
  return (selected ? s.selectedColor : s.unselectedColor).value_or(own);
}

}  // namespace chart
