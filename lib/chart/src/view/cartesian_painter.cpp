/*
 * Draws a laid-out cartesian scene from back to front: backgrounds, grid, the first plot bands,
 * the series layer, the plot's border, the second bands, axes, data labels, annotations and last
 * the frame. The free functions paint one axis or grid from a scale whose ticks and label boxes
 * are already worked out, or make the in-between geometry of a series on the move. While an axis
 * animation runs, paint() works with copies of the two primary scales and a transform that carries
 * series pixels from the final layout to the range shown now. Without one, it uses the scene's own
 * scales and an identity transform.
 */
#include "view/cartesian_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <array>
#include <cmath>

#include "axis/axis_extras.h"
#include "axis/axis_scale.h"
#include "core/draw.h"
#include "core/text_cache.h"
#include "indicator/indicator_layer.h"
#include "layout/frame.h"
#include "series/series_geometry.h"
#include "trendline/trendline_layer.h"
#include "view/cartesian_axis_layout.h"
#include "view/cartesian_scene.h"

namespace chart {
namespace {

// The shown labels along an axis, in the axis' label style or their own.
void paintAxisLabels(QPainter& p, const AxisScale& s, const Theme& theme, TextCache* texts) {
  const Axis& a = s.axis();
  const QFont font = draw::font(a.labelStyle, 12);
  // Set once for the whole axis. A label with its own style or an angle changes them between
  // save() and restore(), so the next plain label finds them as they were.
  p.setFont(font);
  p.setPen(a.labelStyle.color.value_or(theme.text));
  // Text drawn at a point stands on its baseline, while a label's rect gives the top: the ascent
  // bridges the two.
  const double ascent = QFontMetricsF(font).ascent();
  for (const AxisLabel& l : s.labels()) {
    if (!l.shown) continue;
    const bool ownStyle = l.style.fontSize != a.labelStyle.fontSize || l.style.fontFamily != a.labelStyle.fontFamily ||
                          l.style.fontWeight != a.labelStyle.fontWeight || l.style.color != a.labelStyle.color;
    if (ownStyle) {
      p.save();
      p.setFont(draw::font(l.style, 12));
      p.setPen(l.style.color.value_or(theme.text));
      p.drawText(l.rect, Qt::AlignCenter, l.text);
      p.restore();
      continue;
    }
    if (l.angle != 0) {
      p.save();
      // With the origin at the middle of the label's rect, the unturned box is laid out around
      // zero and turns about its own centre. A text of 40 by 12 is drawn from (-20, -6) to (20,
      // 6).
      p.translate(l.rect.center());
      p.rotate(l.angle);
      const QSizeF o = l.originalSize;
      p.drawText(QRectF(-o.width() / 2, -o.height() / 2, o.width(), o.height()), Qt::AlignCenter, l.text);
      p.restore();
      continue;
    }
    // One line at its baseline: far cheaper than laying the text out in its box.
    if (l.text.contains(QLatin1Char('\n'))) p.drawText(l.rect, Qt::AlignCenter, l.text);
    else if (texts) texts->drawLine(p, QPointF(l.rect.left(), l.rect.top() + ascent), l.text);
    else p.drawText(QPointF(l.rect.left(), l.rect.top() + ascent), l.text);
  }
}

// An axis' title past its labels, turned along a vertical axis.
void paintAxisTitle(QPainter& p, const AxisScale& s, bool horizontal, double edge, double outward, const QRectF& plot,
                    const Theme& theme, const QRectF& bounds) {
  const Axis& a = s.axis();
  if (a.title.text.isEmpty()) return;
  const QFont tf = draw::font(a.title.textStyle, 14);
  const double th = draw::textSize(tf, a.title.text).height();
  // Distance from the axis line to the title's near side, which leaves the title the outermost
  // strip of the axis' extent. With an extent of 60 and a title 16 high it is 44, and the title
  // covers 44 to 60 away from the line.
  const double far = CartesianAxisLayout::axisExtent(s, horizontal) - th;
  p.setFont(tf);
  p.setPen(a.title.textStyle.color.value_or(theme.text));
  p.save();
  if (horizontal) {
    const double y = outward > 0 ? edge + far : edge - far - th;
    p.drawText(QRectF(plot.left(), y, plot.width(), th), Qt::AlignCenter, a.title.text);
  } else {
    // The text is turned about its centre, so x is the middle of the strip, half the title's
    // height past its near side.
    const double x = outward < 0 ? edge - far - th / 2 : edge + far + th / 2;
    // A title longer than a short plot is high keeps whole, centred on the plot as far as the
    // chart's bounds allow, rather than showing its middle letters.
    const double length = qMax(plot.height(), draw::textSize(tf, a.title.text).width());
    // The length is compared first because qBound needs its lower limit to be no greater than its
    // upper one. In bounds from 0 to 200, a title 180 long on a plot centred at 70 is moved to 90
    // and spans 0 to 180.
    const double centre = length <= bounds.height()
                              ? qBound(bounds.top() + length / 2, plot.center().y(), bounds.bottom() - length / 2)
                              : plot.center().y();
    p.translate(x, centre);
    p.rotate(outward < 0 ? -90 : 90);
    p.drawText(QRectF(-length / 2, -th / 2, length, th), Qt::AlignCenter, a.title.text);
  }
  p.restore();
}

// Paints line, ticks, labels, label frames and title of one axis, each placed from the pixel of
// the axis line, which is found with the help of the crossing scale.
void paintAxis(QPainter& p, const AxisScale& s, const AxisScale& other, bool horizontal, const QRectF& plot,
               const Theme& theme, const QRectF& bounds, TextCache* texts) {
  const Axis& a = s.axis();
  if (!a.visible) return;
  const bool opposed = a.opposedPosition;
  const double edge = CartesianAxisLayout::axisLinePx(s, other, horizontal, plot);
  // The sign of the direction away from the plot in pixels: 1 is down or right (a bottom or right
  // axis), -1 is up or left (a top or left axis).
  const double outward = (horizontal ? !opposed : opposed) ? 1 : -1;
  const auto line = [&](double along, double from, double to) {
    return horizontal ? QLineF(along, from, along, to) : QLineF(from, along, to, along);
  };
  draw::straightLine(
      p, horizontal ? QLineF(plot.left(), edge, plot.right(), edge) : QLineF(edge, plot.top(), edge, plot.bottom()),
      a.axisLine.color.value_or(theme.axisLine), a.axisLine.width, Qt::FlatCap);
  const auto ticks = [&](const std::vector<double>& values, const TickStyle& t) {
    if (t.size <= 0 || t.width <= 0) return;
    const QColor color = t.color.value_or(theme.axisLine);
    // Ticks that are not outside run back into the plot. On a bottom axis at 300 with size 5, they
    // go to 305 outside and to 295 otherwise.
    const double dir = (a.tickPosition == TickPosition::Outside ? 1 : -1) * outward;
    for (double v : values)
      draw::straightLine(p, line(s.toPx(v), edge, edge + dir * t.size), color, t.width, Qt::FlatCap);
  };
  ticks(s.majorLines(), a.majorTickLines);
  ticks(s.minorLines(), a.minorTickLines);
  paintAxisLabels(p, s, theme, texts);
  if (a.border.width > 0 || !a.multiLevelLabels.empty()) {
    // Where the frames around the labels end: at the tips of outside major ticks to begin with,
    // then at the farthest side of the shown labels. With no label shown, the frames still clear
    // the ticks.
    double labelsEnd = edge + outward * (a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0);
    for (const AxisLabel& l : s.labels())
      if (l.shown)
        labelsEnd = outward > 0 ? qMax(labelsEnd, horizontal ? l.rect.bottom() : l.rect.right())
                                : qMin(labelsEnd, horizontal ? l.rect.top() : l.rect.left());
    labelsEnd += outward * CartesianAxisLayout::kLabelGap;
    axis_extras::paintLabelFrames(p, s, horizontal, edge, labelsEnd, outward, theme);
  }
  paintAxisTitle(p, s, horizontal, edge, outward, plot, theme, bounds);
}

// The lines stand where the given scale puts them, so during an axis animation the grid follows
// the range shown, not the final one.
void paintGrid(QPainter& p, const AxisScale& s, bool horizontal, const QRectF& plot, const Theme& theme) {
  const Axis& a = s.axis();
  // A hidden axis takes its lines with it.
  if (!a.visible) return;
  const auto grid = [&](const std::vector<double>& values, const LineStyle& style) {
    const QColor color = style.color.value_or(theme.gridLine);
    for (double v : values) {
      const double at = s.toPx(v);
      draw::straightLine(
          p, horizontal ? QLineF(at, plot.top(), at, plot.bottom()) : QLineF(plot.left(), at, plot.right(), at), color,
          style.width);
    }
  };
  grid(s.majorLines(), a.majorGridLines);
  grid(s.minorLines(), a.minorGridLines);
}

// At t = 0 this gives a and at t = 1 it gives b; from 10 to 30 at 0.25 it gives 15. The rect
// version moves two opposite corners, so place and size change together.
QPointF lerp(const QPointF& a, const QPointF& b, double t) { return a + (b - a) * t; }
QRectF lerp(const QRectF& a, const QRectF& b, double t) {
  return QRectF(lerp(a.topLeft(), b.topLeft(), t), lerp(a.bottomRight(), b.bottomRight(), t));
}
// Polygons of the same shape move point by point; any other keeps its new place.
void lerpPolygons(std::vector<QPolygonF>& to, const std::vector<QPolygonF>& from, double t) {
  // Polygons are paired by their index, so a different number of them leaves the whole set at its
  // new place, while a different number of points holds back just that polygon.
  if (from.size() != to.size()) return;
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (from[i].size() != to[i].size()) continue;
    for (qsizetype k = 0; k < to[i].size(); ++k) to[i][k] = lerp(from[i][k], to[i][k], t);
  }
}

// A series' marks part of the way from where the previous description drew them.
SeriesGeom moved(const SeriesGeom& g, double t, bool transposed) {
  // The work is done on a copy: the scene's geometry stays at its final place for the next frame
  // and for hit tests.
  SeriesGeom m = g;
  // Old and new marks are paired by index, which needs equal counts. Otherwise the marks are drawn
  // at their new place at once.
  if (m.fromRects.size() == m.rects.size())
    for (std::size_t i = 0; i < m.rects.size(); ++i) m.rects[i] = lerp(m.fromRects[i], m.rects[i], t);
  if (m.fromPos.size() == m.points.size())
    for (std::size_t i = 0; i < m.points.size(); ++i) m.points[i].pos = lerp(m.fromPos[i], m.points[i].pos, t);
  lerpPolygons(m.fills, m.fromFills, t);
  std::vector<QPolygonF> runs = m.line.runs();
  if (!runs.empty()) {
    lerpPolygons(runs, m.fromRuns, t);
    // The line is built again from the moved runs. The gap after each run keeps it from being
    // joined to the next, and finish() comes after the last point.
    m.line = LineReduction(!transposed);
    for (const QPolygonF& run : runs) {
      for (const QPointF& q : run) m.line.add(q);
      m.line.gap();
    }
    m.line.finish();
  }
  return m;
}

}  // namespace

// Every member refers to the scene's own, so the painter must not outlive the scene and sees its
// present state.
CartesianPainter::CartesianPainter(const CartesianScene& scene)
    : scene_(scene),
      chart_(scene.chart_),
      theme_(scene.theme_),
      bounds_(scene.bounds_),
      transposed_(scene.transposed_),
      frame_(scene.frame_),
      plot_(scene.plot_),
      xs_(scene.xs_),
      ys_(scene.ys_),
      extraScales_(scene.extraScales_),
      extraOffsets_(scene.extraOffsets_),
      series_(scene.series_),
      indicators_(scene.indicators_),
      trendlines_(scene.trendlines_) {}

void CartesianPainter::paintAnnotations(QPainter& p) const {
  const PixelMap map{&xs_, &ys_, transposed_};
  for (const CartesianChartAnnotation& a : chart_.annotations) {
    if (!a.paint && a.text.isEmpty()) continue;
    const QRectF region = a.region == AnnotationRegion::PlotArea ? plot_ : bounds_;
    QPointF at;
    switch (a.coordinateUnit) {
      case CoordinateUnit::Percentage:
        // A share of the region: 25 percent in a region 400 wide that starts at 50 gives 150.
        at = region.topLeft() + QPointF(region.width() * a.x / 100, region.height() * a.y / 100);
        break;
      case CoordinateUnit::LogicalPixel: at = region.topLeft() + QPointF(a.x, a.y); break;
      case CoordinateUnit::Point: {
        // An x given as a category text or a date: its place on the x axis.
        double x = a.x;
        if (const auto* text = std::get_if<QString>(&a.xValue)) x = xs_.categoryIndex(*text);
        if (const auto* date = std::get_if<QDateTime>(&a.xValue)) x = double(date->toMSecsSinceEpoch());
        // An x that is not a number has no place on the axis, so the annotation is left out.
        if (std::isnan(x)) continue;
        at = map(x, a.y);
        break;
      }
    }
    p.save();
    if (a.clip == AnnotationClip::Chart) p.setClipRect(bounds_);
    if (a.paint) {
      // The callback gets a box of the annotation's size centred on the position, in the painter's
      // own coordinates.
      a.paint(p, QRectF(at - QPointF(a.size.width() / 2, a.size.height() / 2), a.size));
    } else {
      const QFont font = draw::font(a.textStyle, 12);
      draw::text(p, font, a.textStyle.color.value_or(theme_.text), at, a.text);
    }
    p.restore();
  }
}

void CartesianPainter::paint(QPainter& p, qint64 now) const {
  draw::clearVectorUpperHalves();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (chart_.backgroundColor) p.fillRect(bounds_, *chart_.backgroundColor);
  if (chart_.plotAreaBackgroundColor) p.fillRect(plot_, *chart_.plotAreaBackgroundColor);
  std::optional<AxisScale> xShown, yShown;
  const QTransform toShown = shownAxes(now, xShown, yShown);
  // The scale that runs horizontally is x, or y in a transposed chart. A copy made for an
  // animation takes the place of the scene's scale, so grid, bands and axes agree on one range.
  const AxisScale& hs = transposed_ ? (yShown ? *yShown : ys_) : (xShown ? *xShown : xs_);
  const AxisScale& vs = transposed_ ? (xShown ? *xShown : xs_) : (yShown ? *yShown : ys_);
  paintGrid(p, hs, true, plot_, theme_);
  paintGrid(p, vs, false, plot_, theme_);
  axis_extras::paintPlotBands(p, hs, vs, true, plot_, false);
  axis_extras::paintPlotBands(p, vs, hs, false, plot_, false);
  std::vector<const SeriesGeom*> labelled;
  std::vector<SeriesGeom> moving;
  // The labelled list may point into this vector. Each series adds at most one element, so room
  // for all of them up front keeps the vector from reallocating and those pointers valid until the
  // data labels are drawn.
  moving.reserve(series_.size());
  paintSeriesLayer(p, now, toShown, xShown.has_value(), labelled, moving);
  draw::rectOutline(p, plot_, chart_.plotAreaBorderColor.value_or(theme_.axisLine), chart_.plotAreaBorderWidth);
  axis_extras::paintPlotBands(p, hs, vs, true, plot_, true);
  axis_extras::paintPlotBands(p, vs, hs, false, plot_, true);
  paintAxis(p, hs, vs, true, plot_, theme_, bounds_, scene_.texts_.get());
  paintAxis(p, vs, hs, false, plot_, theme_, bounds_, scene_.texts_.get());
  for (std::size_t i = 0; i < extraScales_.size(); ++i) {
    const double d = extraOffsets_[i];
    // The plot is widened by the axis' offset on the side where the axis stands. With a plot from
    // 50 to 500 and an offset of 40, its edge moves to 540 for an opposed axis and to 10
    // otherwise.
    const QRectF beside =
        extraScales_[i].axis().opposedPosition ? plot_.adjusted(0, 0, d, 0) : plot_.adjusted(-d, 0, 0, 0);
    paintAxis(p, extraScales_[i], hs, !transposed_ ? false : true, beside, theme_, bounds_, scene_.texts_.get());
  }
  // Labels are placed in the same pixels as the series and need the same transform to stay at
  // their marks. It is combined with the painter's current one, so a transform set by the caller
  // holds. Testing xShown is enough, as shownAxes() fills both scales or neither.
  if (xShown) p.save(), p.setTransform(toShown, true);
  paintDataLabels(p, labelled, transposed_, theme_.text, plot_, chart_.onDataLabelRender);
  if (xShown) p.restore();
  paintAnnotations(p);
  frame_.paint(p, theme_, scene_.legendScroll);
  p.restore();
}

// While an axis animation runs, the axes show a range part way to their own and the series
// are drawn through the same change: the scales as shown, and the transform of the series to them.
QTransform CartesianPainter::shownAxes(qint64 now, std::optional<AxisScale>& xShown,
                                       std::optional<AxisScale>& yShown) const {
  QTransform toShown;
  // With no animation running both optionals stay empty and the transform is the identity.
  if (scene_.axisProgress(now) >= 1) return toShown;
  const std::array<double, 4> r = scene_.shownRanges(now);
  xShown = xs_, yShown = ys_;
  xShown->showRange(r[0], r[1]);
  yShown->showRange(r[2], r[3]);
  // Finds the scale and offset that take a pixel of the final axis to the shown one, from where
  // both put the final axis' ends. If 0 to 10 fills 100 pixels and the shown range is 0 to 20, the
  // scale is 0.5: the value 8 moves from 80 to 40. An axis without length keeps scale 1 rather
  // than dividing by zero.
  const auto affine = [](const AxisScale& from, const AxisScale& to) {
    const double p0 = from.toPx(from.min()), p1 = from.toPx(from.max());
    const double scale = p1 != p0 ? (to.toPx(from.max()) - to.toPx(from.min())) / (p1 - p0) : 1;
    return std::pair(scale, to.toPx(from.min()) - p0 * scale);
  };
  const auto [sx, dx] = affine(transposed_ ? ys_ : xs_, transposed_ ? *yShown : *xShown);
  const auto [sy, dy] = affine(transposed_ ? xs_ : ys_, transposed_ ? *xShown : *yShown);
  toShown = QTransform(sx, 0, 0, sy, dx, dy);
  // The copies have a new range, so their labels need places for it before paintAxis() draws them.
  const auto place = [&](AxisScale& sc, bool horizontal) {
    const Axis& a = sc.axis();
    const double edge = horizontal ? (a.opposedPosition ? plot_.top() : plot_.bottom())
                                   : (a.opposedPosition ? plot_.right() : plot_.left());
    CartesianAxisLayout::placeLabels(sc, horizontal, edge, a.opposedPosition, bounds_);
  };
  place(*xShown, !transposed_);
  place(*yShown, transposed_);
  return toShown;
}

// The series, indicators and trendlines, clipped to the plot; `labelled` gets the series whose data
// labels show, drawn from `moving` where their marks are on the way.
void CartesianPainter::paintSeriesLayer(QPainter& p, qint64 now, const QTransform& toShown, bool transformed,
                                        std::vector<const SeriesGeom*>& labelled,
                                        std::vector<SeriesGeom>& moving) const {
  const QColor markerFill =
      chart_.backgroundColor && chart_.backgroundColor->alpha() ? *chart_.backgroundColor : theme_.background;
  p.save();
  // Zoomed or panned, the series run on past the plot: they stop at its edge.
  const bool part = xs_.unitMin() > xs_.actualMin() || xs_.unitMax() < xs_.actualMax() ||
                    ys_.unitMin() > ys_.actualMin() || ys_.unitMax() < ys_.actualMax();
  // Markers on the first and last x stand half past the plot: they are drawn whole.
  double reach = 8;
  for (const SeriesGeom& g : series_)
    if (g.visible && g.series->marker.visible)
      reach = qMax(reach, qMax(g.series->marker.width, g.series->marker.height) / 2 + g.series->marker.borderWidth + 1);
  // The clip is set before the transform, so it is measured in pixels of the plot as shown and
  // does not stretch with the series. A marker 20 wide with a border of 2 makes the reach 13.
  p.setClipRect(part ? plot_ : plot_.adjusted(-reach, -reach, reach, reach));
  if (transformed) p.setTransform(toShown, true);
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    const double progress = scene_.seriesProgress(g, now);
    const double change = scene_.morphProgress(g, now);
    const SeriesGeom* shown = &g;
    // A copy is made just for a series still on its way; the others are drawn straight from the
    // scene.
    if (change < 1) shown = &moving.emplace_back(moved(g, change, transposed_));
    // Markers may reach past the plot; filled shapes stay inside it, and lines stop at its edge
    // but for their stroke's half (a line along the edge is drawn whole). Other marks keep the reach.
    const SeriesType t = g.series->type;
    const bool filled = isRectType(t) || isAreaType(t) || isRangeType(t);
    const bool line = isLineType(t) || t == SeriesType::Spline;
    const double stroke = line ? g.series->lineWidth / 2 + 0.5 : 0;
    // The series are drawn through toShown, so their limit must be given in pixels before it. With
    // a scale of 0.5, a plot from 0 to 100 becomes 0 to 200 here.
    const QRectF shapesShown = toShown.inverted().mapRect(plot_.adjusted(-stroke, -stroke, stroke, stroke));
    paintSeries(p, *shown, markerFill, progress, transposed_, filled || line ? &shapesShown : nullptr);
    // Data labels wait until the series' entrance animation has ended, but not for its marks to
    // finish moving.
    if (progress >= 1) labelled.push_back(shown);
  }
  // Drawn over the series, under the same clip and transform.
  indicators_.paint(p, now);
  trendlines_.paint(p);
  p.restore();
}

}  // namespace chart
