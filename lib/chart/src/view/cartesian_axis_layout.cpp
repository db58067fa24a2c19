#include "view/cartesian_axis_layout.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "axis/axis_extras.h"
#include "axis/axis_scale.h"
#include "core/draw.h"
#include "layout/frame.h"
#include "series/stack_feed.h"
#include "view/cartesian_scene.h"
#include "view/point_stream.h"

namespace chart {
namespace {

constexpr double kLabelSpacing = kAxisLabelSpacing;

// How far the axis' labels, centred on their values, reach past the chart's sides (before,
// after) along the axis.
std::pair<double, double> labelOverhang(const AxisScale& s, bool horizontal, const QRectF& bounds) {
  const Axis& a = s.axis();
  // Shifted or hidden edge labels never stand past the axis.
  if (!a.visible || a.edgeLabelPlacement != EdgeLabelPlacement::None) return {0, 0};
  double before = 0, after = 0;
  for (const AxisLabel& l : s.labels()) {
    const QSizeF& size = l.size;
    const double at = s.toPx(l.value), half = (horizontal ? size.width() : size.height()) / 2;
    const double low = horizontal ? bounds.left() : bounds.top(), high = horizontal ? bounds.right() : bounds.bottom();
    before = qMax(before, low - (at - half));
    after = qMax(after, at + half - high);
  }
  return {before, after};
}

// Overlapping labels wrapped into lines that fit their slot, set in two rows or turned, as the
// axis asks; from the texts as built each time, so that a new length fits them anew.
void fitLabels(AxisScale& s, bool horizontal) {
  const Axis& a = s.axis();
  auto& labels = s.labels();
  for (AxisLabel& l : labels) l.text = l.original, l.size = l.originalSize, l.row = 0, l.angle = 0;
  if (a.labelRotation != 0) {
    const double rad = qDegreesToRadians(a.labelRotation), c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    for (AxisLabel& l : labels) {
      l.angle = a.labelRotation;
      const QSizeF o = l.originalSize;
      l.size = QSizeF(o.width() * c + o.height() * sn, o.width() * sn + o.height() * c);
    }
    return;
  }
  const AxisLabelIntersectAction action = a.labelIntersectAction;
  if (action == AxisLabelIntersectAction::Hide || action == AxisLabelIntersectAction::None || labels.size() < 2) return;
  const auto along = [&](const AxisLabel& l) { return horizontal ? l.size.width() : l.size.height(); };
  // Whether neighbours overlap; `spacing` gets the closest distance between two labels.
  double spacing = std::numeric_limits<double>::infinity();
  const auto overlapping = [&] {
    bool overlap = false;
    for (std::size_t i = 1; i < labels.size(); ++i) {
      const double d = std::abs(s.toPx(labels[i].value) - s.toPx(labels[i - 1].value));
      spacing = qMin(spacing, d);
      overlap = overlap || (along(labels[i - 1]) + along(labels[i])) / 2 + kLabelSpacing > d;
    }
    return overlap;
  };
  const auto turn = [&](double angle) {
    const double rad = qDegreesToRadians(std::abs(angle)), c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    for (AxisLabel& l : labels) {
      l.text = l.original, l.angle = angle;
      const QSizeF o = l.originalSize;
      l.size = QSizeF(o.width() * c + o.height() * sn, o.width() * sn + o.height() * c);
    }
  };
  if (!overlapping()) return;
  const QFontMetricsF metrics(draw::font(a.labelStyle, 12));
  switch (action) {
    case AxisLabelIntersectAction::Wrap:
      if (!horizontal) return;
      for (AxisLabel& l : labels) {
        QStringList lines;
        for (const QString& word : l.original.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + ' ' + word) <= spacing - kLabelSpacing)
            lines.last() += ' ' + word;
          else lines << word;
        }
        l.text = lines.join(QLatin1Char('\n'));
        l.size = draw::textSize(metrics, l.text);
      }
      // A word wider than its slot cannot wrap: the labels turn instead, whole and apart.
      if (overlapping()) turn(-45);
      break;
    case AxisLabelIntersectAction::MultipleRows:
      for (std::size_t i = 0; i < labels.size(); ++i) labels[i].row = int(i % 2);
      break;
    default: turn(action == AxisLabelIntersectAction::Rotate45 ? -45 : -90);
  }
}

}  // namespace

CartesianAxisLayout::CartesianAxisLayout(CartesianScene& scene)
    : scene_(scene),
      chart_(scene.chart_),
      locale_(scene.locale_),
      bounds_(scene.bounds_),
      transposed_(scene.transposed_),
      frame_(scene.frame_),
      plot_(scene.plot_),
      xd_(scene.xd_),
      yd_(scene.yd_),
      xs_(scene.xs_),
      ys_(scene.ys_),
      extraData_(scene.extraData_),
      extraScales_(scene.extraScales_),
      extraOffsets_(scene.extraOffsets_),
      series_(scene.series_),
      stacks_(scene.stacks_),
      xVisible_(scene.xVisible_),
      yVisible_(scene.yVisible_),
      autoScrolledTo_(scene.autoScrolledTo_),
      autoScrolled_(scene.autoScrolled_) {}

double CartesianAxisLayout::axisExtent(const AxisScale& s, bool horizontal) {
  const Axis& a = s.axis();
  if (!a.visible) return 0;
  double labels = 0;
  if (a.labelPosition == LabelPosition::Outside) {
    for (const AxisLabel& l : s.labels())
      labels = qMax(labels, (l.row + 1) * (horizontal ? l.size.height() : l.size.width()));
    if (labels > 0) labels += kLabelGap;
  }
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  const double title =
      a.title.text.isEmpty() ? 0 : draw::textSize(draw::font(a.title.textStyle, 14), a.title.text).height() + 5;
  return ticks + labels + axis_extras::multiLevelExtent(s) + title;
}

// Label rectangles along the axis; labels that would overlap an earlier one are hidden (where
// the axis hides them), and so is any label that would still stand outside the chart. Edge labels
// shift inside the axis' extent or hide, as the axis asks.
void CartesianAxisLayout::placeLabels(AxisScale& s, bool horizontal, double edge, bool opposed, const QRectF& bounds) {
  const Axis& a = s.axis();
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  // Away from the plot: down for a bottom axis, left for a left axis.
  const double outward = (horizontal ? !opposed : opposed) ? 1 : -1;
  // Outside labels stand past the ticks; inside labels just within the plot.
  const double dir = a.labelPosition == LabelPosition::Inside ? -outward : outward;
  const double gap = a.labelPosition == LabelPosition::Inside ? kLabelGap : ticks + kLabelGap;
  const double lowPx = qMin(s.pxFrom(), s.pxTo()), highPx = qMax(s.pxFrom(), s.pxTo());
  QRectF last;
  auto& labels = s.labels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    AxisLabel& l = labels[i];
    const QSizeF& size = l.size;
    const double at = s.toPx(l.value);
    const double extent = horizontal ? size.height() : size.width();
    const double near = edge + dir * (gap + l.row * extent), far = near + dir * extent;
    const double from = qMin(near, far);
    // A turned label ends at its tick.
    const double start = horizontal && l.angle != 0 ? at - size.width() + size.height() / 2 : at - size.width() / 2;
    l.rect = horizontal ? QRectF(start, from, size.width(), size.height())
                        : QRectF(from, at - size.height() / 2, size.width(), size.height());
    bool inside = true;
    if (i == 0 || i + 1 == labels.size()) {
      const double lo = horizontal ? l.rect.left() : l.rect.top(), hi = horizontal ? l.rect.right() : l.rect.bottom();
      const double shift = lo < lowPx ? lowPx - lo : hi > highPx ? highPx - hi : 0;
      if (a.edgeLabelPlacement == EdgeLabelPlacement::Shift)
        l.rect.translate(horizontal ? shift : 0, horizontal ? 0 : shift);
      inside = !(a.edgeLabelPlacement == EdgeLabelPlacement::Hide && shift != 0);
      // Left past the axis, an end label still stays whole within the chart.
      if (a.edgeLabelPlacement == EdgeLabelPlacement::None) {
        const double chartLo = horizontal ? bounds.left() : bounds.top(),
                     chartHi = horizontal ? bounds.right() : bounds.bottom();
        const double back = lo < chartLo ? chartLo - lo : hi > chartHi ? chartHi - hi : 0;
        l.rect.translate(horizontal ? back : 0, horizontal ? 0 : back);
      }
    }
    const double m = kLabelSpacing / 2;
    const bool overlaps = !last.isNull() && last.adjusted(-m, -m, m, m).intersects(l.rect.adjusted(-m, -m, m, m));
    const bool hides = a.labelIntersectAction == AxisLabelIntersectAction::Hide;
    l.shown = inside && bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.rect) && !(hides && overlaps && l.row == 0);
    if (l.shown && l.row == 0) last = l.rect;
  }
}

double CartesianAxisLayout::axisLinePx(const AxisScale& s, const AxisScale& other, bool horizontal,
                                       const QRectF& plot) {
  const Axis& a = s.axis();
  const double edge =
      horizontal ? (a.opposedPosition ? plot.top() : plot.bottom()) : (a.opposedPosition ? plot.right() : plot.left());
  if (!a.crossesAt) return edge;
  const double at = other.toPx(qBound(other.min(), *a.crossesAt, other.max()));
  return horizontal ? qBound(plot.top(), at, plot.bottom()) : qBound(plot.left(), at, plot.right());
}

void CartesianAxisLayout::layoutAxes() {
  const AxisData& xd = xd_;
  const AxisData& yd = yd_;
  const QRectF area = frame_.area();
  // Horizontal and vertical scales; a transposed chart runs x vertically.
  AxisScale& hs = transposed_ ? ys_ : xs_;
  AxisScale& vs = transposed_ ? xs_ : ys_;
  QRectF plot = area;
  std::optional<AxisData> anchored;
  for (int pass = 0; pass < 3; ++pass) {
    // A scale follows its length alone: built again only when that moved.
    const double xLength = transposed_ ? plot.height() : plot.width(),
                 yLength = transposed_ ? plot.width() : plot.height();
    if (pass == 0 || xLength != xs_.length()) buildScale(xs_, chart_.primaryXAxis, xd, xLength, true);
    // A y axis anchored to the points in a zoomed x range spans those alone.
    const bool xZoomed = xs_.unitMin() > xs_.actualMin() || xs_.unitMax() < xs_.actualMax();
    if (pass == 0 && xZoomed && chart_.primaryYAxis.anchorRangeToVisiblePoints && !yVisible_) anchored = anchoredY();
    if (pass == 0 || yLength != ys_.length())
      buildScale(ys_, chart_.primaryYAxis, anchored ? *anchored : yd, yLength, false);
    // Labels fit the slots they would have on the plot as last laid out.
    hs.setPixels(plot.left(), plot.right());
    vs.setPixels(plot.bottom(), plot.top());
    fitLabels(hs, true);
    fitLabels(vs, false);
    const QRectF before = plot;
    plot = area;
    const double h = axisExtent(hs, true), v = axisExtent(vs, false);
    if (hs.axis().opposedPosition) plot.setTop(plot.top() + h);
    else plot.setBottom(plot.bottom() - h);
    if (vs.axis().opposedPosition) plot.setRight(plot.right() - v);
    else plot.setLeft(plot.left() + v);
    // Extra value axes stand beside the primary one on their side, each past the one before.
    double leftRoom = vs.axis().opposedPosition ? 0 : v, rightRoom = vs.axis().opposedPosition ? v : 0;
    for (std::size_t i = 0; i < extraScales_.size(); ++i) {
      AxisScale& e = extraScales_[i];
      const double length = transposed_ ? before.width() : before.height();
      if (pass == 0 || length != e.length())
        e.build(chart_.axes[i], extraData_[i], length, true, locale_, {transposed_, std::nullopt, scene_.texts_.get()});
      if (transposed_) e.setPixels(before.left(), before.right());
      else e.setPixels(before.bottom(), before.top());
      fitLabels(e, transposed_);
      const double extent = axisExtent(e, transposed_);
      double& side = e.axis().opposedPosition ? rightRoom : leftRoom;
      extraOffsets_[i] =
          side - (e.axis().opposedPosition ? (vs.axis().opposedPosition ? v : 0) : (vs.axis().opposedPosition ? 0 : v));
      side += extent;
      if (e.axis().opposedPosition) plot.setRight(plot.right() - extent);
      else plot.setLeft(plot.left() + extent);
    }
    // Labels at the ends of an axis stand half past it: the plot gives way where they would
    // otherwise leave the chart.
    hs.setPixels(plot.left(), plot.right());
    vs.setPixels(plot.bottom(), plot.top());
    const auto [left, right] = labelOverhang(hs, true, bounds_);
    const auto [top, bottom] = labelOverhang(vs, false, bounds_);
    plot.adjust(left, top, -right, -bottom);
    if (plot.width() < 1) plot.setWidth(1);
    if (plot.height() < 1) plot.setHeight(1);
  }
  plot_ = plot;
  hs.setPixels(plot.left(), plot.right());
  vs.setPixels(plot.bottom(), plot.top());
  // Labels stand at the plot's edge, or beside a crossing axis line where the axis asks.
  const auto labelEdge = [&](const AxisScale& s, const AxisScale& other, bool horizontal) {
    const Axis& a = s.axis();
    if (a.crossesAt && a.placeLabelsNearAxisLine) return axisLinePx(s, other, horizontal, plot);
    return horizontal ? (a.opposedPosition ? plot.top() : plot.bottom())
                      : (a.opposedPosition ? plot.right() : plot.left());
  };
  placeLabels(hs, true, labelEdge(hs, vs, true), hs.axis().opposedPosition, bounds_);
  placeLabels(vs, false, labelEdge(vs, hs, false), vs.axis().opposedPosition, bounds_);
  for (std::size_t i = 0; i < extraScales_.size(); ++i) {
    AxisScale& e = extraScales_[i];
    e.setPixels(plot.bottom(), plot.top());
    const bool opposed = e.axis().opposedPosition;
    placeLabels(e, false, opposed ? plot.right() + extraOffsets_[i] : plot.left() - extraOffsets_[i], opposed, bounds_);
  }
}

void CartesianAxisLayout::buildScale(AxisScale& s, const Axis& axis, const AxisData& data, double length, bool xAxis) {
  const bool horizontal = xAxis != transposed_;
  s.build(axis, data, length, !xAxis, locale_, {horizontal, std::nullopt, scene_.texts_.get()});
  const std::optional<std::pair<double, double>> shown = shownPart(s, xAxis);
  if (!shown) return;
  const double lo = s.unitMin(), hi = s.unitMax();
  const double from = qBound(lo, shown->first, hi), to = qBound(lo, shown->second, hi);
  if (!(to > from) || (from <= lo && to >= hi)) return;
  Axis part = axis;
  part.minimum = s.isLogarithmic() ? std::pow(axis.logBase, from) : from;
  part.maximum = s.isLogarithmic() ? std::pow(axis.logBase, to) : to;
  part.rangePadding = RangePadding::None;
  // Date-time intervals count units of their type; the others are plain values.
  if (!axis.enableAutoIntervalOnZooming && axis.kind != AxisKind::DateTime) part.interval = s.interval();
  // The part's labels keep the places the whole axis gives them, so that they move with a pan.
  s.build(part, data, length, !xAxis, locale_, {horizontal, s.labelOrigin(), scene_.texts_.get()});
  s.setActualRange(lo, hi);
}

std::optional<std::pair<double, double>> CartesianAxisLayout::shownPart(const AxisScale& whole, bool xAxis) {
  const Axis& a = whole.axis();
  if (xAxis && a.autoScrollingDelta && *a.autoScrollingDelta > 0 && autoScrolledTo_ != whole.unitMax()) {
    autoScrolled_ = true;
    const double delta =
        *a.autoScrollingDelta * (a.kind == AxisKind::DateTime ? AxisScale::dateUnitMs(a.autoScrollingDeltaType) : 1);
    return std::pair(whole.unitMax() - delta, whole.unitMax());
  }
  if (const auto& kept = xAxis ? xVisible_ : yVisible_) return kept;
  if (!a.visibleMinimum && !a.visibleMaximum) return std::nullopt;
  const auto unit = [&](double v) { return whole.isLogarithmic() ? std::log(v) / std::log(a.logBase) : v; };
  return std::pair(a.visibleMinimum ? unit(*a.visibleMinimum) : whole.unitMin(),
                   a.visibleMaximum ? unit(*a.visibleMaximum) : whole.unitMax());
}

AxisData CartesianAxisLayout::anchoredY() const {
  AxisData yd;
  const double lo = qMin(xs_.min(), xs_.max()), hi = qMax(xs_.min(), xs_.max());
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  for (const SeriesGeom& g : series_) {
    if ((anyVisible && !g.visible) || scene_.extraAxisOf(*g.series) >= 0) continue;
    // The points' own values: an area's or column's base at zero does not count.
    const SeriesType t = g.series->type;
    const bool based = isRangeType(t) || isFinancialType(t);
    if (g.mergedWhileRead) {
      eachPoint(scene_.readerOf(*g.series), *g.series, 0, g.count, nullptr, [&](int, const PointGeom& pt) {
        if (!pt.y || pt.x < lo || pt.x > hi) return;
        yd.add(pt.top);
        if (based) yd.add(pt.base);
      });
      continue;
    }
    if (keepsPoints(g)) {
      for (const PointGeom& pt : g.points) {
        if (!pt.y || pt.x < lo || pt.x > hi) continue;
        yd.add(pt.top);
        if (based) yd.add(pt.base);
      }
      continue;
    }
    if (g.stackFeed >= 0) {
      const StackFeed& feed = stacks_[std::size_t(g.stackFeed)];
      const std::size_t member = feed.memberOf(g.index);
      feed.stack(scene_.readersOf(feed), 0, g.count, [&](std::size_t m, const StackFeed::Block& b) {
        if (m != member) return;
        for (int k = 0; k < b.count; ++k)
          if (!b.points[k].empty() && b.points[k].x >= lo && b.points[k].x <= hi) yd.add(b.top[k]);
      });
      continue;
    }
    const PointReader reader = scene_.readerOf(*g.series);
    std::vector<ReadPoint> block(size_t(qMin(g.count, kReadBlock)));
    for (int from = 0; from < g.count; from += kReadBlock) {
      const int count = qMin(kReadBlock, g.count - from);
      reader.readBlock(from, count, block.data());
      for (int k = 0; k < count; ++k)
        if (const ReadPoint& rp = block[size_t(k)]; !rp.empty() && rp.x >= lo && rp.x <= hi) yd.add(rp.y);
    }
  }
  return yd.any ? yd : yd_;
}

}  // namespace chart
