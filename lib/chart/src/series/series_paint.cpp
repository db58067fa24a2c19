#include <algorithm>
#include <cmath>
#include <optional>

#include "core/draw.h"
#include "series/column_spans.h"
#include "series/series_geometry.h"

namespace chart {
namespace {

// A gradient over the bounding box of what it fills or strokes.
QBrush objectGradient(QGradient g) {
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  return QBrush(g);
}

// One run of a reduced line. Where the run has several points per pixel column and x only
// grows, covered spans per column look the same as the stroke and cost a fraction of it.
void paintReducedRun(QPainter& p, const LineReduction& line, std::size_t index, const QBrush& brush, double width,
                     bool transposed, const QList<qreal>& dashArray = {}) {
  const QPolygonF& run = line.runs()[index];
  if (run.isEmpty()) return;
  if (!dashArray.isEmpty() && line.monotonic(index) && isDenseRun(run, !transposed)) {
    // Dense: dashed along the axis, each piece of the reduced run drawn where the pattern is on at
    // its start; dashing the run's own length would cut thousands of dashes from its zigzag.
    double period = 0;
    for (qreal d : dashArray) period += qMax<qreal>(0, d);
    if (dashArray.size() % 2) period *= 2;  // an odd pattern repeats with the roles swapped
    const auto keyOf = [transposed](const QPointF& q) { return transposed ? q.y() : q.x(); };
    const double origin = keyOf(run.first());
    QVector<QLineF> lines;
    lines.reserve(run.size());
    for (qsizetype i = 1; i < run.size(); ++i) {
      double at = period > 0 ? std::fmod(std::abs(keyOf(run[i - 1]) - origin), period) : 0;
      bool on = true;
      for (qsizetype k = 0; period > 0 && at >= dashArray[k % dashArray.size()]; ++k)
        at -= dashArray[k % dashArray.size()], on = !on;
      if (on) lines.append(QLineF(run[i - 1], run[i]));
    }
    p.setPen(QPen(brush, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLines(lines);
    return;
  }
  if (!dashArray.isEmpty()) {
    // The reduced run dashed: the pattern in logical pixels, as the pen counts it in widths.
    QPen pen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern(draw::dashes(dashArray, width));
    p.setPen(pen);
    p.drawPolyline(run);
    return;
  }
  const QRectF bounds = run.boundingRect();
  const double columns = (transposed ? bounds.height() : bounds.width()) * p.device()->devicePixelRatioF();
  if (brush.style() == Qt::SolidPattern && line.monotonic(index) && run.size() >= 2 * (columns + 1) &&
      paintColumnSpans(p, run, brush.color(), width, !transposed))
    return;
  // Stroking one long wide polyline costs far more than its segments; joins only show on short runs.
  if (run.size() <= 100) {
    p.setPen(QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(run);
    return;
  }
  p.setPen(QPen(brush, width, Qt::SolidLine, Qt::FlatCap));
  QVector<QLineF> lines;
  lines.reserve(run.size());
  for (qsizetype i = 1; i < run.size(); ++i) lines.append(QLineF(run[i - 1], run[i]));
  p.drawLines(lines);
}

// A line's runs: each in its points' colour where they colour it, else the shader or the series colour.
void paintLineRuns(QPainter& p, const SeriesGeom& g, const QColor& fill, bool transposed) {
  const CartesianSeries& s = *g.series;
  p.setBrush(Qt::NoBrush);
  for (std::size_t i = 0; i < g.line.runs().size(); ++i) {
    const QBrush brush = i < g.runColors.size()            ? QBrush(draw::withAlpha(g.runColors[i], s.opacity))
                         : g.shader.style() != Qt::NoBrush ? g.shader
                                                           : QBrush(fill);
    paintReducedRun(p, g.line, i, brush, s.lineWidth, transposed, s.dashArray);
  }
}

// First-show animation: filled series grow from the baseline, the others are revealed along x.
void revealForProgress(QPainter& p, const SeriesGeom& g, double progress, bool grows, bool transposed) {
  if (progress < 1 && grows) {
    if (transposed) {
      p.translate(g.basePx, 0), p.scale(progress, 1), p.translate(-g.basePx, 0);
    } else {
      p.translate(0, g.basePx), p.scale(1, progress), p.translate(0, -g.basePx);
    }
  } else if (progress < 1) {
    const QRectF clip = p.clipBoundingRect();
    p.setClipRect(transposed ? QRectF(clip.left(), clip.bottom() - clip.height() * progress, clip.width(),
                                      clip.height() * progress)
                             : QRectF(clip.left(), clip.top(), clip.width() * progress, clip.height()),
                  Qt::IntersectClip);
  }
}

// The series' own shapes, each kind as it draws itself; markers come after.
void paintSeriesShapes(QPainter& p, const SeriesGeom& g, const QColor& background, double progress, bool transposed) {
  const CartesianSeries& s = *g.series;
  const QColor fill = draw::withAlpha(g.color, s.opacity);
  QPen border = s.borderWidth > 0 && s.borderColor.alpha() ? QPen(s.borderColor, s.borderWidth) : QPen(Qt::NoPen);
  if (s.borderGradient && s.borderWidth > 0) border = QPen(objectGradient(*s.borderGradient), s.borderWidth);
  switch (s.type) {
    case SeriesType::Line:
    case SeriesType::StepLine:
    case SeriesType::StackedLine:
    case SeriesType::StackedLine100:
      if (!g.lineSegments.empty()) paintLineSegments(p, g, progress);
      else paintLineRuns(p, g, fill, transposed);
      break;
    case SeriesType::Spline: {
      if (!g.lineSegments.empty()) {
        paintLineSegments(p, g, progress);
        break;
      }
      QPen pen(g.shader.style() != Qt::NoBrush ? g.shader : QBrush(fill), s.lineWidth, Qt::SolidLine, Qt::RoundCap,
               Qt::RoundJoin);
      if (!s.dashArray.isEmpty()) pen.setDashPattern(draw::dashes(s.dashArray, s.lineWidth));
      p.strokePath(g.path, pen);
      break;
    }
    case SeriesType::Area:
    case SeriesType::StepArea:
    case SeriesType::StackedArea:
    case SeriesType::StackedArea100:
      p.setPen(Qt::NoPen);
      p.setBrush(g.shader.style() != Qt::NoBrush ? g.shader : s.gradient ? objectGradient(*s.gradient) : QBrush(fill));
      for (const QPolygonF& area : g.fills) p.drawPolygon(area);
      if (border.style() != Qt::NoPen)
        for (std::size_t i = 0; i < g.line.runs().size(); ++i)
          paintReducedRun(p, g.line, i, s.borderColor, s.borderWidth, transposed);
      break;
    case SeriesType::SplineArea:
      p.fillPath(g.path, g.shader.style() != Qt::NoBrush ? g.shader
                         : s.gradient                    ? objectGradient(*s.gradient)
                                                         : QBrush(fill));
      if (border.style() != Qt::NoPen) p.strokePath(g.edge, border);
      break;
    case SeriesType::Scatter: break;
    case SeriesType::RangeArea: paintRangeArea(p, g); break;
    case SeriesType::SplineRangeArea: paintSplineRangeArea(p, g); break;
    case SeriesType::Bubble: paintBubbles(p, g, progress); break;
    case SeriesType::Candle:
    case SeriesType::Hilo:
    case SeriesType::HiloOpenClose: paintFinancial(p, g); break;
    case SeriesType::BoxAndWhisker: paintBoxes(p, g, background); break;
    case SeriesType::ErrorBar: paintErrorBars(p, g); break;
    default:
      paintRectSeries(p, g, progress, transposed);
      if (s.type == SeriesType::Waterfall && progress >= 1) paintWaterfallConnectors(p, g);
      if (s.type == SeriesType::Histogram && !g.path.isEmpty() && progress >= 1) {
        QPen pen(s.curveColor, s.curveWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        if (!s.curveDashArray.isEmpty()) pen.setDashPattern(draw::dashes(s.curveDashArray, s.curveWidth));
        p.strokePath(g.path, pen);
      }
      break;
  }
}

}  // namespace

// First-show animation: filled series grow from the baseline, lines and markers are revealed along x.
void paintSeries(QPainter& p, const SeriesGeom& g, const QColor& background, double progress, bool transposed,
                 const QRectF* shapeClip) {
  const CartesianSeries& s = *g.series;
  // Segments of rect series grow by themselves; the other filled kinds grow from the baseline here.
  const bool grows = isAreaType(s.type) || s.type == SeriesType::RangeArea || s.type == SeriesType::SplineRangeArea ||
                     isFinancialType(s.type) || s.type == SeriesType::BoxAndWhisker || s.type == SeriesType::ErrorBar;
  p.save();
  if (shapeClip) p.setClipRect(*shapeClip, Qt::IntersectClip);
  revealForProgress(p, g, progress, grows, transposed);
  if (!g.merged.empty()) {
    paintMerged(p, g, isRectType(s.type) ? progress : 1, transposed);
    p.restore();
    return;
  }
  paintSeriesShapes(p, g, background, progress, transposed);
  p.restore();
  // A box draws its own marks (outliers) with the marker settings. Markers on the plot's edge are
  // drawn whole, past the clip of a filled shape.
  if ((progress >= 1 || !grows) && s.type != SeriesType::BoxAndWhisker) {
    p.save();
    revealForProgress(p, g, progress, grows, transposed);
    paintMarkers(p, g, background);
    p.restore();
  }
}

namespace {

// Where a data label sits before it meets the others: its centre, and whether it lies on its segment.
struct DataLabelSpot {
  QPointF centre;
  bool inside = false;
};

DataLabelSpot dataLabelSpot(const SeriesGeom& g, size_t i, const QSizeF& size, bool transposed) {
  const CartesianSeries& s = *g.series;
  const DataLabelSettings& dl = s.dataLabel;
  const PointGeom& pt = g.points[i];
  const double half = transposed ? size.width() / 2 : size.height() / 2;
  // Unit vector from the base towards the value end, along the value axis.
  const bool positive = pt.top >= pt.base;
  const QPointF dir = transposed ? QPointF(positive ? 1 : -1, 0) : QPointF(0, positive ? -1 : 1);
  QPointF centre = pt.pos;
  bool inside = false;
  if (isRectType(s.type)) {
    const QPointF end = pt.pos;
    const double length = transposed ? g.rects[i].width() : g.rects[i].height();
    const QPointF base = end - dir * length;
    LabelAlignment alignment = dl.alignment;
    if (alignment == LabelAlignment::Auto) {
      // Inside at the end where the segment holds the label; a stacked segment too short for
      // it keeps the label on its middle, any other takes it past its end.
      const bool fits = length >= 2 * (dl.margin + half);
      alignment = fits ? LabelAlignment::Top : isStackedType(s.type) ? LabelAlignment::Middle : LabelAlignment::Outer;
    }
    switch (alignment) {
      case LabelAlignment::Top: centre = end - dir * (dl.margin + half), inside = true; break;
      case LabelAlignment::Middle: centre = g.rects[i].center(), inside = true; break;
      case LabelAlignment::Bottom: centre = base + dir * (dl.margin + half), inside = true; break;
      default: centre = end + dir * (dl.margin + half); break;
    }
  } else {
    const double markerHalf = (s.marker.visible || s.type == SeriesType::Scatter) ? s.marker.height / 2 : 0;
    const double off = dl.margin + size.height() / 2 + markerHalf;
    if (dl.alignment == LabelAlignment::Bottom) centre += QPointF(0, off);
    else if (dl.alignment != LabelAlignment::Middle) centre -= QPointF(0, off);
  }
  centre += dl.offset;
  if (dl.pointAlignment != ChartAlignment::Center)
    centre.rx() += (dl.pointAlignment == ChartAlignment::Near ? -1 : 1) * (size.width() / 2 + dl.margin);
  return {centre, inside};
}

// A label past the plot's edge comes back inside it: along the value axis, and along x where a
// point on the plot's first or last x would have half its label cut at the chart's edge.
QRectF keptInPlot(QRectF box, const QRectF& plot) {
  if (plot.isEmpty()) return box;
  box.moveLeft(qBound(plot.left(), box.left(), qMax(plot.left(), plot.right() - box.width())));
  box.moveTop(qBound(plot.top(), box.top(), qMax(plot.top(), plot.bottom() - box.height())));
  return box;
}

// Along the value axis, past the labels in the way, to the nearer free place within the plot;
// none where neither direction finds one.
std::optional<QRectF> shiftedClear(const QRectF& box, const std::vector<QRectF>& placed, const QRectF& plot,
                                   bool transposed) {
  std::optional<QRectF> moved;
  for (const bool forward : {false, true}) {
    QRectF b = box;
    for (int tries = 0; tries < 16; ++tries) {
      const auto in = std::find_if(placed.begin(), placed.end(), [&](const QRectF& r) { return r.intersects(b); });
      if (in == placed.end()) {
        const double d = transposed ? std::abs(b.left() - box.left()) : std::abs(b.top() - box.top());
        const double best = !moved       ? 1e300
                            : transposed ? std::abs(moved->left() - box.left())
                                         : std::abs(moved->top() - box.top());
        if ((plot.isEmpty() || plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(b)) && d < best) moved = b;
        break;
      }
      if (transposed) forward ? b.moveLeft(in->right() + 1) : b.moveRight(in->left() - 1);
      else forward ? b.moveTop(in->bottom() + 1) : b.moveBottom(in->top() - 1);
    }
  }
  return moved;
}

void paintDataLabelText(QPainter& p, const SeriesGeom& g, size_t i, const QRectF& box, bool inside, const QFont& font,
                        const QColor& textColor, const QString& text) {
  const DataLabelSettings& dl = g.series->dataLabel;
  const std::optional<QColor> bg = dl.useSeriesColor ? std::optional<QColor>(g.color) : dl.color;
  if (bg) {
    p.setPen(Qt::NoPen);
    p.setBrush(*bg);
    p.drawRoundedRect(box, 3, 3);
  }
  // On a plate or on the segment, the label takes the ink that reads best on what lies under it, as
  // a pie's label does: a lightness threshold put white on mid blues and oranges under 4.5:1.
  const QColor segmentFill =
      i < g.segments.size() && g.segments[i] ? g.segments[i]->getFillPaint().color() : pointColor(g, i);
  const bool onSegment = inside && i < g.rects.size() && g.rects[i].contains(box.center());
  const QColor color = dl.textStyle.color ? *dl.textStyle.color
                       : bg               ? draw::inkOn(*bg)
                       : onSegment        ? draw::inkOn(segmentFill)
                                          : textColor;
  draw::text(p, font, color, box.center(), text);
}

}  // namespace

void paintDataLabels(QPainter& p, const std::vector<const SeriesGeom*>& series, bool transposed,
                     const QColor& textColor, const QRectF& plot, const std::function<void(DataLabelArgs&)>& render,
                     std::vector<PlacedDataLabel>* hits) {
  std::vector<QRectF> placed;
  const auto free = [&](const QRectF& box) {
    return std::none_of(placed.begin(), placed.end(), [&](const QRectF& r) { return r.intersects(box); });
  };
  for (const SeriesGeom* gp : series) {
    const SeriesGeom& g = *gp;
    const DataLabelSettings& dl = g.series->dataLabel;
    if (!g.visible || !dl.visible) continue;
    const QFont font = draw::font(dl.textStyle, 12);
    for (size_t i = 0; i < g.points.size(); ++i) {
      const PointGeom& pt = g.points[i];
      if (!pt.y || (!dl.showZeroValue && *pt.y == 0)) continue;
      // A point past the plot along x (outside the axis range) is not drawn, nor is its label:
      // brought inside, it would stand for the wrong point.
      const double along = transposed ? pt.pos.y() : pt.pos.x();
      if (!plot.isEmpty() && (along < (transposed ? plot.top() : plot.left()) - 0.5 ||
                              along > (transposed ? plot.bottom() : plot.right()) + 0.5))
        continue;
      DataLabelArgs args{g.labels.size() > i ? g.labels[i] : QString(), g.index, int(i)};
      PaintedContent content;
      if (dl.builder) {
        content = dl.builder({g.index, int(i), pt.pos, *pt.y});
      } else {
        if (render) render(args);
        if (args.text.isEmpty()) continue;
      }
      const QSizeF size = dl.builder ? content.size : draw::textSize(font, args.text) + QSizeF(4, 2);
      const DataLabelSpot spot = dataLabelSpot(g, i, size, transposed);
      QRectF box(spot.centre - QPointF(size.width() / 2, size.height() / 2), size);
      if (dl.builder) {
        // A built label takes its place as it stands and meets no other.
        if (hits) {
          hits->push_back({g.index, int(i), box, QString()});
        } else if (content.paint) {
          p.save();
          content.paint(p, box);
          p.restore();
        }
        continue;
      }
      box = keptInPlot(box, plot);
      if (dl.intersectAction != IntersectAction::None && !free(box)) {
        if (dl.intersectAction == IntersectAction::Hide) continue;
        const std::optional<QRectF> moved = shiftedClear(box, placed, plot, transposed);
        if (!moved) continue;
        box = *moved;
      }
      placed.push_back(box);
      if (hits) hits->push_back({g.index, int(i), box, args.text});
      else paintDataLabelText(p, g, i, box, spot.inside, font, textColor, args.text);
    }
  }
}

}  // namespace chart
