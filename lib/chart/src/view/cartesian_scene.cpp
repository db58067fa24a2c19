#include "view/cartesian_scene.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QTransform>
#include <QtMath>
#include <chart/format/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"
#include "axis/axis_extras.h"

namespace chart {
namespace {

// Sort keys: numbers and dates by value, texts by text; an empty key first.
bool xLess(const XValue& a, const XValue& b) {
  if (a.index() != b.index()) return a.index() < b.index();
  if (const auto* d = std::get_if<double>(&a)) return *d < std::get<double>(b);
  if (const auto* t = std::get_if<QString>(&a)) return *t < std::get<QString>(b);
  if (const auto* t = std::get_if<QDateTime>(&a)) return *t < std::get<QDateTime>(b);
  return false;
}

constexpr double kLabelGap = 4;
// Points read from a series at a time.
constexpr int kReadBlock = 4096;
constexpr double kLabelSpacing = kAxisLabelSpacing;
// Series of more points than this show new values at once rather than moving to them.
constexpr int kMovingMarks = 5000;

// A financial or range point's further values; NaN where missing.
struct FurtherValues {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  double high = kNone, low = kNone, open = kNone, close = kNone;
};

// A point as kept, from its x and y as read and the further values its kind reads (a box's
// values aside).
PointGeom pointOf(const CartesianSeries& s, const ReadPoint& rp, int k, const FurtherValues& v) {
  const PointData& d = s.data;
  const SeriesType t = s.type;
  PointGeom pt;
  pt.x = rp.x;
  if (!rp.empty()) pt.y = rp.y;
  pt.dropped = rp.dropped;
  pt.filled = rp.filled;
  if (d.color) pt.color = d.color(k);
  if (rp.filled) pt.color = s.emptyPointColor;
  if (isRangeType(t) || isFinancialType(t)) {
    const bool withOpen = t != SeriesType::Hilo;
    pt.y.reset();
    if (!std::isnan(v.high) && !std::isnan(v.low) && std::isfinite(rp.x) &&
        (!withOpen || isRangeType(t) || (!std::isnan(v.open) && !std::isnan(v.close)))) {
      pt.high = v.high, pt.low = v.low;
      pt.open = std::isnan(v.open) ? v.low : v.open, pt.close = std::isnan(v.close) ? v.high : v.close;
      pt.y = v.high;
      pt.base = v.low;
      // These kinds read high and low, not y: a y mapper they lack makes no empty point.
      if (rp.filled) pt.filled = false, pt.color = d.color ? d.color(k) : std::nullopt;
    }
  }
  if (t == SeriesType::Bubble) pt.size = d.bubbleSize ? d.bubbleSize(k).value_or(0) : 0;
  pt.top = pt.y.value_or(0);
  return pt;
}

// Values [from, from + count) of one further value: through the block form where the mapper has
// one (large series), else one by one; NaN where missing.
void furtherValues(const std::function<std::optional<double>(int)>& one, const std::function<void(int, int, double*)>& block,
                   int from, int count, double* out) {
  if (block) return block(from, count, out);
  for (int k = 0; k < count; ++k) {
    const std::optional<double> v = one ? one(from + k) : std::nullopt;
    out[k] = v ? *v : std::numeric_limits<double>::quiet_NaN();
  }
}

void readFurther(const PointData& d, int from, int count, double* high, double* low, double* open, double* close) {
  furtherValues(d.high, d.highNumbers, from, count, high);
  furtherValues(d.low, d.lowNumbers, from, count, low);
  furtherValues(d.open, d.openNumbers, from, count, open);
  furtherValues(d.close, d.closeNumbers, from, count, close);
}

// Points [from, to) of a series in order, read in blocks as pointOf makes them: fn(k, point).
template <class Fn>
void eachPoint(const PointReader& reader, const CartesianSeries& s, int from, int to, QStringList* categories, Fn&& fn) {
  constexpr int kBlock = 1024;
  const PointData& d = s.data;
  const bool further = isRangeType(s.type) || isFinancialType(s.type);
  ReadPoint block[kBlock];
  double high[kBlock], low[kBlock], open[kBlock], close[kBlock];
  for (int at = from; at < to; at += kBlock) {
    const int n = qMin(kBlock, to - at);
    reader.readBlock(at, n, block, categories);
    if (further) readFurther(d, at, n, high, low, open, close);
    for (int k = 0; k < n; ++k)
      fn(at + k, pointOf(s, block[k], at + k, further ? FurtherValues{high[k], low[k], open[k], close[k]} : FurtherValues{}));
  }
}

// The room an axis takes beside the plot: ticks, labels and title.
double axisExtent(const AxisScale& s, bool horizontal) {
  const Axis& a = s.axis();
  if (!a.visible) return 0;
  double labels = 0;
  if (a.labelPosition == LabelPosition::Outside) {
    for (const AxisLabel& l : s.labels()) labels = qMax(labels, (l.row + 1) * (horizontal ? l.size.height() : l.size.width()));
    if (labels > 0) labels += kLabelGap;
  }
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  const double title = a.title.text.isEmpty() ? 0 : draw::textSize(draw::font(a.title.textStyle, 14), a.title.text).height() + 5;
  return ticks + labels + axis_extras::multiLevelExtent(s) + title;
}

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
  double spacing = std::numeric_limits<double>::infinity();
  bool overlap = false;
  for (std::size_t i = 1; i < labels.size(); ++i) {
    const double d = std::abs(s.toPx(labels[i].value) - s.toPx(labels[i - 1].value));
    spacing = qMin(spacing, d);
    overlap = overlap || (along(labels[i - 1]) + along(labels[i])) / 2 + kLabelSpacing > d;
  }
  if (!overlap) return;
  const QFontMetricsF metrics(draw::font(a.labelStyle, 12));
  switch (action) {
    case AxisLabelIntersectAction::Wrap:
      if (!horizontal) return;
      for (AxisLabel& l : labels) {
        QStringList lines;
        for (const QString& word : l.original.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
          if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + ' ' + word) <= spacing - kLabelSpacing)
            lines.last() += ' ' + word;
          else
            lines << word;
        }
        l.text = lines.join(QLatin1Char('\n'));
        l.size = draw::textSize(metrics, l.text);
      }
      break;
    case AxisLabelIntersectAction::MultipleRows:
      for (std::size_t i = 0; i < labels.size(); ++i) labels[i].row = int(i % 2);
      break;
    default: {
      const double angle = action == AxisLabelIntersectAction::Rotate45 ? -45 : -90;
      const double rad = qDegreesToRadians(std::abs(angle)), c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
      for (AxisLabel& l : labels) {
        l.angle = angle;
        const QSizeF o = l.originalSize;
        l.size = QSizeF(o.width() * c + o.height() * sn, o.width() * sn + o.height() * c);
      }
    }
  }
}

// Label rectangles along the axis; labels that would overlap an earlier one are hidden (where
// the axis hides them), and so is any label that would still stand outside the chart. Edge labels
// shift inside the axis' extent or hide, as the axis asks.
void placeLabels(AxisScale& s, bool horizontal, double edge, bool opposed, const QRectF& bounds) {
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
      if (a.edgeLabelPlacement == EdgeLabelPlacement::Shift) l.rect.translate(horizontal ? shift : 0, horizontal ? 0 : shift);
      inside = !(a.edgeLabelPlacement == EdgeLabelPlacement::Hide && shift != 0);
      // Left past the axis, an end label still stays whole within the chart.
      if (a.edgeLabelPlacement == EdgeLabelPlacement::None) {
        const double chartLo = horizontal ? bounds.left() : bounds.top(), chartHi = horizontal ? bounds.right() : bounds.bottom();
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

// The pixel where an axis' line runs: at its crossing value on the other axis, else at the plot's edge.
double axisLinePx(const AxisScale& s, const AxisScale& other, bool horizontal, const QRectF& plot) {
  const Axis& a = s.axis();
  const double edge = horizontal ? (a.opposedPosition ? plot.top() : plot.bottom()) : (a.opposedPosition ? plot.right() : plot.left());
  if (!a.crossesAt) return edge;
  const double at = other.toPx(qBound(other.min(), *a.crossesAt, other.max()));
  return horizontal ? qBound(plot.top(), at, plot.bottom()) : qBound(plot.left(), at, plot.right());
}

void paintAxis(QPainter& p, const AxisScale& s, const AxisScale& other, bool horizontal, const QRectF& plot, const Theme& theme,
               const QRectF& bounds) {
  const Axis& a = s.axis();
  if (!a.visible) return;
  const bool opposed = a.opposedPosition;
  const double edge = axisLinePx(s, other, horizontal, plot);
  const double outward = (horizontal ? !opposed : opposed) ? 1 : -1;
  const auto line = [&](double along, double from, double to) {
    return horizontal ? QLineF(along, from, along, to) : QLineF(from, along, to, along);
  };
  draw::straightLine(p, horizontal ? QLineF(plot.left(), edge, plot.right(), edge) : QLineF(edge, plot.top(), edge, plot.bottom()),
                     a.axisLine.color.value_or(theme.axisLine), a.axisLine.width, Qt::FlatCap);
  const auto ticks = [&](const std::vector<double>& values, const TickStyle& t) {
    if (t.size <= 0 || t.width <= 0) return;
    const QColor color = t.color.value_or(theme.axisLine);
    const double dir = (a.tickPosition == TickPosition::Outside ? 1 : -1) * outward;
    for (double v : values) draw::straightLine(p, line(s.toPx(v), edge, edge + dir * t.size), color, t.width, Qt::FlatCap);
  };
  ticks(s.majorLines(), a.majorTickLines);
  ticks(s.minorLines(), a.minorTickLines);
  const QFont font = draw::font(a.labelStyle, 12);
  p.setFont(font);
  p.setPen(a.labelStyle.color.value_or(theme.text));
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
      p.translate(l.rect.center());
      p.rotate(l.angle);
      const QSizeF o = l.originalSize;
      p.drawText(QRectF(-o.width() / 2, -o.height() / 2, o.width(), o.height()), Qt::AlignCenter, l.text);
      p.restore();
      continue;
    }
    // One line at its baseline: far cheaper than laying the text out in its box.
    if (l.text.contains(QLatin1Char('\n'))) p.drawText(l.rect, Qt::AlignCenter, l.text);
    else p.drawText(QPointF(l.rect.left(), l.rect.top() + ascent), l.text);
  }
  if (a.border.width > 0 || !a.multiLevelLabels.empty()) {
    double labelsEnd = edge + outward * (a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0);
    for (const AxisLabel& l : s.labels())
      if (l.shown) labelsEnd = outward > 0 ? qMax(labelsEnd, horizontal ? l.rect.bottom() : l.rect.right())
                                           : qMin(labelsEnd, horizontal ? l.rect.top() : l.rect.left());
    labelsEnd += outward * kLabelGap;
    axis_extras::paintLabelFrames(p, s, horizontal, edge, labelsEnd, outward, theme);
  }
  if (!a.title.text.isEmpty()) {
    const QFont tf = draw::font(a.title.textStyle, 14);
    const double th = draw::textSize(tf, a.title.text).height();
    const double far = axisExtent(s, horizontal) - th;
    p.setFont(tf);
    p.setPen(a.title.textStyle.color.value_or(theme.text));
    p.save();
    if (horizontal) {
      const double y = outward > 0 ? edge + far : edge - far - th;
      p.drawText(QRectF(plot.left(), y, plot.width(), th), Qt::AlignCenter, a.title.text);
    } else {
      const double x = outward < 0 ? edge - far - th / 2 : edge + far + th / 2;
      // A title longer than a short plot is high keeps whole, centred on the plot as far as the
      // chart's bounds allow, rather than showing its middle letters.
      const double length = qMax(plot.height(), draw::textSize(tf, a.title.text).width());
      const double centre = length <= bounds.height()
                                ? qBound(bounds.top() + length / 2, plot.center().y(), bounds.bottom() - length / 2)
                                : plot.center().y();
      p.translate(x, centre);
      p.rotate(outward < 0 ? -90 : 90);
      p.drawText(QRectF(-length / 2, -th / 2, length, th), Qt::AlignCenter, a.title.text);
    }
    p.restore();
  }
}

void paintGrid(QPainter& p, const AxisScale& s, bool horizontal, const QRectF& plot, const Theme& theme) {
  const Axis& a = s.axis();
  // A hidden axis takes its lines with it.
  if (!a.visible) return;
  const auto grid = [&](const std::vector<double>& values, const LineStyle& style) {
    const QColor color = style.color.value_or(theme.gridLine);
    for (double v : values) {
      const double at = s.toPx(v);
      draw::straightLine(p, horizontal ? QLineF(at, plot.top(), at, plot.bottom()) : QLineF(plot.left(), at, plot.right(), at),
                         color, style.width);
    }
  };
  grid(s.majorLines(), a.majorGridLines);
  grid(s.minorLines(), a.minorGridLines);
}

}  // namespace

CartesianScene::CartesianScene(const CartesianChart& chart, const QRectF& bounds, const Theme& theme,
                               const Runtime* runtime)
    : chart_(chart), theme_(theme), locale_(chart.locale.value_or(QLocale())), bounds_(bounds) {
  transposed_ = chart.isTransposed || (!chart.series.empty() && (chart.series[0].type == SeriesType::Bar ||
                                                                 chart.series[0].type == SeriesType::StackedBar ||
                                                                 chart.series[0].type == SeriesType::StackedBar100));
  extraData_.resize(chart.axes.size());
  extraScales_.resize(chart.axes.size());
  extraOffsets_.assign(chart.axes.size(), 0);
  if (runtime && chart.enableAxisAnimation && runtime->axisRanges)
    rangesFrom_ = runtime->axisRanges, rangesChangedAt_ = runtime->axisRangesAt;
  if (runtime) xVisible_ = runtime->xVisible, yVisible_ = runtime->yVisible, autoScrolledTo_ = runtime->autoScrolledTo;
  readSeries(runtime);
  indicators_.read(chart, [this](const CartesianSeries& s) { return readerOf(s); },
                   [this](const QString& axis) -> AxisData& { return indicatorAxisData(axis); }, runtime);
  std::vector<LegendItem> items;
  for (const SeriesGeom& g : series_) {
    const CartesianSeries& s = *g.series;
    if (!s.visibleInLegend) continue;
    items.push_back({s.name.isEmpty() ? QString("Series %1").arg(g.index) : s.name, g.color, s.type, s.legendIcon,
                     s.marker, !g.visible, {g.index, -1}});
  }
  for (LegendItem& item : indicators_.legendItems(int(series_.size()))) items.push_back(std::move(item));
  renderLegendItems(items);
  frame_.setRightToLeft(chart.direction.value_or(locale_.textDirection()) == Qt::RightToLeft);
  frame_.place(bounds, chart.margin, chart.title, chart.legend, std::move(items), LegendPosition::Bottom);
  layoutAxes();
  buildGeometry();
  indicators_.build(xs_, [this](const QString& axis) -> const AxisScale& { return indicatorScale(axis); }, transposed_, plot_);
  if (runtime) markSelection(runtime->selected);
}

void CartesianScene::readSeries(const Runtime* runtime) {
  series_.resize(chart_.series.size());
  for (size_t i = 0; i < chart_.series.size(); ++i) {
    const CartesianSeries& s = chart_.series[i];
    SeriesGeom& g = series_[i];
    g.index = int(i);
    g.series = &s;
    g.color = s.color ? *s.color : chart_.palette.value(int(i) % qMax(1, int(chart_.palette.size())), Qt::gray);
    g.id = Runtime::seriesId(s.key, int(i));
    g.visible = s.visible;
    if (runtime) {
      const auto it = runtime->series.constFind(g.id);
      if (it != runtime->series.constEnd()) {
        g.start = it->firstShown;
        g.animate = s.animationDuration > 0;
        if (it->visible) g.visible = *it->visible;
        // Marks that the previous description drew move from there.
        if (it->changedAt >= 0) {
          g.fromRects = it->rects, g.fromPos = it->positions, g.fromFills = it->fills, g.fromRuns = it->runs;
          g.morphStart = it->changedAt;
        }
      }
    }
  }
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  readStackFeeds();
  for (size_t i = 0; i < chart_.series.size(); ++i) {
    const CartesianSeries& s = chart_.series[i];
    SeriesGeom& g = series_[i];
    const PointReader reader = readerOf(s);
    const int n = reader.count();
    g.count = n;
    // A date-time category axis: a slot per point, dated by the first series that reaches it.
    if (chart_.primaryXAxis.kind == AxisKind::DateTimeCategory && s.data.x)
      for (int k = int(xd_.slotDates.size()); k < n; ++k) {
        const XValue x = s.data.x(k);
        const auto* t = std::get_if<QDateTime>(&x);
        xd_.slotDates.push_back(t ? double(t->toMSecsSinceEpoch()) : (std::get_if<double>(&x) ? *std::get_if<double>(&x) : 0));
      }
    if (g.stackFeed >= 0) continue;
    if (!keepsPoints(s)) {
      // A line or area that keeps no points: its range and order now, its pixels when the
      // axes are laid out, reading the data a second time.
      const bool scaled = !anyVisible || g.visible;
      // The same data laid out again (a pan, a zoom, a resize): what the last reading found.
      // A category axis gathers its texts while reading, so it reads every time.
      const bool keeps = chart_.primaryXAxis.kind != AxisKind::Category;
      const auto known = runtime && keeps ? runtime->extents.constFind(g.id) : Runtime::ExtentMap::const_iterator();
      if (runtime && keeps && known != runtime->extents.constEnd() && known->count == n) {
        const Runtime::DataExtent& e = *known;
        g.sortedX = e.sortedX, g.lastX = e.lastX;
        if (scaled && e.xLow <= e.xHigh) {
          xd_.add(e.xLow), xd_.add(e.xHigh), ydOf(g).add(e.yLow), ydOf(g).add(e.yHigh);
          if (isAreaType(s.type)) ydOf(g).add(0);
        }
        extents_.emplace_back(g.id, e);
        continue;
      }
      double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow, yLow = xLow, yHigh = -xLow;
      bool sorted = g.sortedX;
      double lastX = g.lastX;
      const auto step = [&](int k, double x) {
        // NaN fails the comparison too.
        sorted = sorted && (x >= lastX || (k == 0 && std::isfinite(x)));
        lastX = x;
      };
      reader.scan(0, n, [&](int at, const double* x, const double* y, int count) {
        step(at, x[0]);
        // Two sets of running extremes: the comparisons of neighbours then overlap.
        double xl0 = xLow, xl1 = xLow, xh0 = xHigh, xh1 = xHigh, yl0 = yLow, yl1 = yLow, yh0 = yHigh, yh1 = yHigh;
        int k = 0;
        for (; k + 1 < count; k += 2) {
          xl0 = qMin(xl0, x[k]), xh0 = qMax(xh0, x[k]), yl0 = qMin(yl0, y[k]), yh0 = qMax(yh0, y[k]);
          xl1 = qMin(xl1, x[k + 1]), xh1 = qMax(xh1, x[k + 1]), yl1 = qMin(yl1, y[k + 1]), yh1 = qMax(yh1, y[k + 1]);
        }
        if (k < count) xl0 = qMin(xl0, x[k]), xh0 = qMax(xh0, x[k]), yl0 = qMin(yl0, y[k]), yh0 = qMax(yh0, y[k]);
        bool up = true;
        for (k = 1; k < count; ++k) up &= x[k] >= x[k - 1];
        sorted = sorted && up;
        lastX = x[count - 1];
        xLow = qMin(xl0, xl1), xHigh = qMax(xh0, xh1), yLow = qMin(yl0, yl1), yHigh = qMax(yh0, yh1);
      }, [&](int k, const ReadPoint& rp) {
        step(k, rp.x);
        if (rp.empty()) return;
        xLow = qMin(xLow, rp.x), xHigh = qMax(xHigh, rp.x);
        yLow = qMin(yLow, rp.y), yHigh = qMax(yHigh, rp.y);
      }, &xd_.categories);
      g.sortedX = sorted;
      g.lastX = lastX;
      if (scaled && xLow <= xHigh) {
        xd_.add(xLow), xd_.add(xHigh), ydOf(g).add(yLow), ydOf(g).add(yHigh);
        // An area reaches down to zero.
        if (isAreaType(s.type)) ydOf(g).add(0);
      }
      if (keeps) extents_.emplace_back(g.id, Runtime::DataExtent{n, xLow, xHigh, yLow, yHigh, sorted, lastX});
      continue;
    }
    g.mergedWhileRead = mergesWhileRead(s, n, transposed_ ? bounds_.height() : bounds_.width());
    if (g.mergedWhileRead) {
      readMarks(g, reader, !anyVisible || g.visible);
      continue;
    }
    readPoints(g, reader);
  }
  stackPoints(series_);
  // Slot series' x, each series' sorted, then merged: series stacked over the same x add theirs once.
  std::vector<double> rectXs;
  std::vector<std::size_t> rectRuns;
  for (const SeriesGeom& g : series_) {
    if (anyVisible && !g.visible) continue;
    const SeriesType t = g.series->type;
    AxisData& yd = ydOf(g);
    const std::size_t run = rectXs.size();
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      const PointGeom& pt = g.points[i];
      if (!pt.y) continue;
      xd_.add(pt.x);
      yd.add(pt.top);
      if (isRectType(t) || isAreaType(t) || isRangeType(t) || isFinancialType(t)) yd.add(pt.base);
      if (isSlotType(t)) rectXs.push_back(pt.x);
      if (i < g.boxes.size()) {
        ydOf(g).add(g.boxes[i].minimum), ydOf(g).add(g.boxes[i].maximum);
        for (double o : g.boxes[i].outliers) ydOf(g).add(o);
      }
      if (t == SeriesType::ErrorBar) {
        const stats::ErrorExtent e = stats::errorExtent(*g.series, g.errorSpread, pt.x, *pt.y);
        yd.add(e.low), yd.add(e.high);
        if (chart_.primaryXAxis.kind != AxisKind::Category) xd_.add(e.left), xd_.add(e.right);
      }
    }
    if (g.stackFeed >= 0 && isRectType(t)) {
      const PointReader reader = readerOf(*g.series);
      std::vector<ReadPoint> block(std::size_t(qMin(g.count, kReadBlock)));
      for (int from = 0; from < g.count; from += kReadBlock) {
        const int count = qMin(kReadBlock, g.count - from);
        reader.readBlock(from, count, block.data());
        for (int k = 0; k < count; ++k)
          if (!block[std::size_t(k)].empty()) rectXs.push_back(block[std::size_t(k)].x);
      }
    }
    if (rectXs.size() == run) continue;
    const auto from = rectXs.begin() + std::ptrdiff_t(run);
    if (!std::is_sorted(from, rectXs.end())) std::sort(from, rectXs.end());
    const std::size_t last = rectRuns.empty() ? 0 : rectRuns.back();
    if (!rectRuns.empty() && std::equal(from, rectXs.end(), rectXs.begin() + std::ptrdiff_t(last), from))
      rectXs.resize(run);
    else
      rectRuns.push_back(run);
  }
  for (std::size_t r = 1; r < rectRuns.size(); ++r)
    std::inplace_merge(rectXs.begin(), rectXs.begin() + std::ptrdiff_t(rectRuns[r]),
                       r + 1 < rectRuns.size() ? rectXs.begin() + std::ptrdiff_t(rectRuns[r + 1]) : rectXs.end());
  // Dense marks kept no points: alone they bring their own smallest step; beside other slot
  // series their x are read again to join the others'.
  std::vector<const SeriesGeom*> denseSlots;
  for (const SeriesGeom& g : series_)
    if (g.mergedWhileRead && isSlotType(g.series->type) && (!anyVisible || g.visible)) denseSlots.push_back(&g);
  const double denseStep = denseSlots.size() == 1 && rectXs.empty() ? denseSlots[0]->xStep : 0;
  if (denseStep == 0)
    for (const SeriesGeom* g : denseSlots)
      eachPoint(readerOf(*g->series), *g->series, 0, g->count, nullptr, [&](int, const PointGeom& pt) {
        if (pt.y) rectXs.push_back(pt.x);
      });
  for (const SeriesGeom& g : series_)
    if (g.visible && !g.series->trendlines.empty())
      trendlines_.fit(g, readerOf(*g.series), chart_.primaryXAxis.kind == AxisKind::Category, xd_, ydOf(g));
  if ((!rectXs.empty() || denseStep > 0) && chart_.primaryXAxis.kind != AxisKind::Category) {
    if (!std::is_sorted(rectXs.begin(), rectXs.end())) std::sort(rectXs.begin(), rectXs.end());
    double slot = denseStep;
    for (size_t i = 1; i < rectXs.size(); ++i) {
      const double d = rectXs[i] - rectXs[i - 1];
      if (d > 0 && (slot == 0 || d < slot)) slot = d;
    }
    xd_.slot = slot_ = slot > 0 ? slot : (chart_.primaryXAxis.kind == AxisKind::DateTime ? 86400000.0 : 1.0);
  }
}

void CartesianScene::readStackFeeds() {
  // A category axis gathers its texts in the order the series are read: those read one by one.
  if (chart_.primaryXAxis.kind == AxisKind::Category) return;
  std::map<QString, std::vector<int>> groups;
  for (const SeriesGeom& g : series_) {
    if (!g.visible || !isStackedType(g.series->type)) continue;
    groups[(isStacked100Type(g.series->type) ? QStringLiteral("100:") : QStringLiteral(":")) + g.series->groupName].push_back(g.index);
  }
  // Columns and bars only where they would be drawn merged: more points than twice the pixels.
  const double columns = transposed_ ? bounds_.height() : bounds_.width();
  for (auto& [name, members] : groups) {
    bool rects = false;
    const auto fromData = [&](int i) {
      const CartesianSeries& s = *series_[std::size_t(i)].series;
      rects = rects || isRectType(s.type);
      return stacksFromData(s) && (!isRectType(s.type) || s.data.size() > 2 * columns);
    };
    if (!std::all_of(members.begin(), members.end(), fromData)) continue;
    StackFeed feed(members, isStacked100Type(series_[std::size_t(members.front())].series->type));
    std::vector<bool> based;
    for (int i : members) {
      const SeriesType t = series_[std::size_t(i)].series->type;
      based.push_back(isAreaType(t) || isRectType(t));
    }
    const std::optional<StackFeed::Reading> reading = feed.read(readersOf(feed), based);
    // Marks are found by halving on x.
    if (!reading || (rects && !reading->sortedX)) continue;
    for (std::size_t m = 0; m < members.size(); ++m) {
      SeriesGeom& g = series_[std::size_t(members[m])];
      g.stackFeed = int(stacks_.size());
      g.sortedX = reading->sortedX;
      g.lastX = reading->lastX;
      const StackFeed::Extent& e = reading->extents[m];
      if (!e.any) continue;
      xd_.add(e.xLow), xd_.add(e.xHigh);
      ydOf(g).add(e.yLow), ydOf(g).add(e.yHigh);
    }
    stacks_.push_back(std::move(feed));
  }
}

std::vector<PointReader> CartesianScene::readersOf(const StackFeed& feed) const {
  std::vector<PointReader> readers;
  for (int i : feed.members()) readers.push_back(readerOf(chart_.series[std::size_t(i)]));
  return readers;
}

std::optional<QPointF> CartesianScene::pointPx(const SeriesGeom& g, int index, const ReadPoint& rp) const {
  const PixelMap map{&xs_, &ysOf(g), transposed_};
  if (g.stackFeed < 0) return rp.empty() ? std::nullopt : std::optional<QPointF>(map(rp.x, rp.y));
  const StackFeed& feed = stacks_[std::size_t(g.stackFeed)];
  return feed.pointPx(readersOf(feed), g, index, map);
}

// The points of a series that keeps them, with the further values its kind reads; a histogram's
// points are its bins.
void CartesianScene::readPoints(SeriesGeom& g, const PointReader& reader) {
  const CartesianSeries& s = *g.series;
  const PointData& d = s.data;
  const SeriesType t = s.type;
  const int n = g.count;
  g.points.reserve(size_t(n));
  // Sorted series read their points in the order of their keys; the rest read in blocks,
  // through the mappers' block forms where they have them.
  std::vector<int> order(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) order[size_t(k)] = k;
  const bool sorted = s.sortingOrder != SortingOrder::None && d.sortKey;
  if (sorted) {
    std::vector<XValue> keys(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) keys[size_t(k)] = d.sortKey(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return s.sortingOrder == SortingOrder::Ascending ? xLess(keys[size_t(a)], keys[size_t(b)]) : xLess(keys[size_t(b)], keys[size_t(a)]);
    });
  }
  g.order = order;
  std::vector<ReadPoint> block;
  // The further values of range and financial kinds, a block at a time as the points are.
  const bool further = isRangeType(t) || isFinancialType(t);
  std::vector<double> furtherBlock(further ? 4 * kReadBlock : 0);
  double* const high = furtherBlock.data();
  double* const low = high + (further ? kReadBlock : 0);
  double* const open = low + (further ? kReadBlock : 0);
  double* const close = open + (further ? kReadBlock : 0);
  for (int at = 0; at < n; ++at) {
    const int k = order[size_t(at)];
    if (!sorted && k % kReadBlock == 0) {
      block.resize(size_t(qMin(kReadBlock, n - k)));
      reader.readBlock(k, int(block.size()), block.data(), &xd_.categories);
      if (further) readFurther(d, k, int(block.size()), high, low, open, close);
    }
    const ReadPoint rp = sorted ? reader.read(k, &xd_.categories) : block[size_t(k % kReadBlock)];
    FurtherValues v;
    if (further && sorted) readFurther(d, k, 1, &v.high, &v.low, &v.open, &v.close);
    else if (further) v = {high[k % kReadBlock], low[k % kReadBlock], open[k % kReadBlock], close[k % kReadBlock]};
    g.sortedX = g.sortedX && std::isfinite(rp.x) && (k == 0 || rp.x >= g.lastX);
    g.lastX = rp.x;
    PointGeom pt = pointOf(s, rp, k, v);
    if (t == SeriesType::BoxAndWhisker) {
      pt.y.reset(), pt.top = 0;
      std::vector<double> values = d.values ? d.values(k) : std::vector<double>();
      g.boxes.resize(size_t(k) + 1);
      if (!values.empty() && std::isfinite(rp.x)) {
        g.boxes[size_t(k)] = stats::box(std::move(values), s.boxPlotMode);
        const stats::Box& b = g.boxes[size_t(k)];
        pt.y = b.median;
        pt.base = b.minimum, pt.top = b.maximum;
      }
    }
    g.points.push_back(std::move(pt));
  }
  if (t == SeriesType::Histogram) makeBins(g);
  if (t == SeriesType::Waterfall) readWaterfall(g);
  g.errorSpread = {};
  if (t == SeriesType::ErrorBar && stats::readsSpread(s))
    for (const PointGeom& pt : g.points)
      if (pt.y) g.errorSpread.add(pt.x, *pt.y);
  if (s.dataLabel.visible) {
    const format::Decimals labelText(3, locale_);
    g.labels.resize(g.points.size());
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      const auto label = d.label && t != SeriesType::Histogram && i < g.order.size() ? d.label(g.order[i]) : std::nullopt;
      const PointGeom& pt = g.points[i];
      g.labels[i] = label ? *label : pt.y ? labelText(t == SeriesType::Waterfall ? *pt.y : pt.top) : QString();
    }
  }
}

void CartesianScene::readMarks(SeriesGeom& g, const PointReader& reader, bool scaled) {
  const CartesianSeries& s = *g.series;
  const bool errorBar = s.type == SeriesType::ErrorBar, spread = errorBar && stats::readsSpread(s);
  AxisData& yd = ydOf(g);
  const auto addExtent = [&](const PointGeom& pt) {
    const stats::ErrorExtent e = stats::errorExtent(s, g.errorSpread, pt.x, *pt.y);
    yd.add(e.low), yd.add(e.high);
    if (chart_.primaryXAxis.kind != AxisKind::Category) xd_.add(e.left), xd_.add(e.right);
  };
  g.errorSpread = {};
  g.xStep = 0;
  bool stepped = true;  // the present points' x never decrease
  std::optional<double> previousX;
  eachPoint(reader, s, 0, g.count, &xd_.categories, [&](int k, const PointGeom& pt) {
    g.sortedX = g.sortedX && std::isfinite(pt.x) && (k == 0 || pt.x >= g.lastX);
    g.lastX = pt.x;
    if (!pt.y) return;
    if (previousX) {
      const double d = pt.x - *previousX;
      stepped = stepped && d >= 0;
      if (d > 0 && (g.xStep == 0 || d < g.xStep)) g.xStep = d;
    }
    previousX = pt.x;
    if (spread) g.errorSpread.add(pt.x, *pt.y);
    if (!scaled) return;
    xd_.add(pt.x), yd.add(pt.top);
    if (!errorBar) yd.add(pt.base);
    else if (!spread) addExtent(pt);
  });
  if (!stepped) g.xStep = 0;
  // The bars of the spread kinds stand where the whole series puts them: a second reading.
  if (spread && scaled)
    eachPoint(reader, s, 0, g.count, nullptr, [&](int, const PointGeom& pt) {
      if (pt.y) addExtent(pt);
    });
}

void CartesianScene::mergeMarksWhileReading(SeriesGeom& g, const PixelMap& map) const {
  g.merged.clear();
  MarkMerger merger{g.merged, transposed_};
  std::optional<double> previousClose;
  eachPoint(readerOf(*g.series), *g.series, 0, g.count, nullptr, [&](int, const PointGeom& pt) {
    if (!pt.y) return;
    const MarkShape shape = markShape(g, pt, map, previousClose);
    merger.add(markExtent(shape.body, shape.mark), shape.mark.color);
    previousClose = pt.close;
  });
}

PointGeom CartesianScene::pointAt(const SeriesGeom& g, const PointReader& reader, int k) const {
  PointGeom out;
  eachPoint(reader, *g.series, k, k + 1, nullptr, [&](int, const PointGeom& pt) { out = pt; });
  return out;
}

// Where x is sorted only the points whose slot reaches the position are read, found by halving.
std::optional<int> CartesianScene::hitMark(const SeriesGeom& g, QPointF position, double reach) const {
  const PointReader reader = readerOf(*g.series);
  const PixelMap map{&xs_, &ysOf(g), transposed_};
  int from = 0, to = g.count;
  if (g.sortedX) {
    const double along = transposed_ ? position.y() : position.x(), margin = qMax(reach, 4.0);
    const double a = xs_.fromPx(along - margin), b = xs_.fromPx(along + margin);
    // A mark stands within its slot's width about its x.
    const double half = isFinancialType(g.series->type) ? g.place.slot * g.series->width / 2 : 0;
    from = reader.lowerBound(qMin(a, b) - half);
    to = reader.upperBound(qMax(a, b) + half);
  }
  std::optional<int> contained, best;
  double bestDistance = 0;
  eachPoint(reader, *g.series, from, to, nullptr, [&](int k, PointGeom pt) {
    if (contained || !pt.y) return;
    const MarkShape shape = markShape(g, pt, map, std::nullopt);
    // Candle bodies: their area; the rest: their first line's bounds.
    QRectF area = shape.body;
    if (area.isNull()) area = QRectF(shape.mark.a.p1(), shape.mark.a.p2()).normalized();
    if (!area.isNull() && area.adjusted(-4, -4, 4, 4).contains(position)) {
      contained = k;
      return;
    }
    const double d = QLineF(shape.pos, position).length();
    if (d <= reach && (!best || d < bestDistance)) best = k, bestDistance = d;
  });
  return contained ? contained : best;
}

// The values read become bins of the histogram: x the bin's middle, y its count.
void CartesianScene::makeBins(SeriesGeom& g) {
  std::vector<double> values;
  for (const PointGeom& pt : g.points)
    if (pt.y) values.push_back(*pt.y);
  const double interval = g.series->binInterval.value_or(stats::defaultBinInterval(values));
  g.valueCount = int(values.size());
  g.binInterval = interval;
  g.curveMean = stats::mean(values);
  g.curveDeviation = stats::deviation(values);
  g.points.clear();
  for (const stats::Bin& b : stats::histogram(values, interval)) {
    PointGeom pt;
    pt.x = (b.from + b.to) / 2;
    pt.y = b.count;
    pt.top = b.count;
    pt.low = b.from, pt.high = b.to;
    g.points.push_back(pt);
  }
  g.count = int(g.points.size());
}

void CartesianScene::layoutAxes() {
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
    const double xLength = transposed_ ? plot.height() : plot.width(), yLength = transposed_ ? plot.width() : plot.height();
    if (pass == 0 || xLength != xs_.length()) buildScale(xs_, chart_.primaryXAxis, xd, xLength, true);
    // A y axis anchored to the points in a zoomed x range spans those alone.
    const bool xZoomed = xs_.unitMin() > xs_.actualMin() || xs_.unitMax() < xs_.actualMax();
    if (pass == 0 && xZoomed && chart_.primaryYAxis.anchorRangeToVisiblePoints && !yVisible_) anchored = anchoredY();
    if (pass == 0 || yLength != ys_.length()) buildScale(ys_, chart_.primaryYAxis, anchored ? *anchored : yd, yLength, false);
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
      if (pass == 0 || length != e.length()) e.build(chart_.axes[i], extraData_[i], length, true, locale_, {transposed_, std::nullopt});
      if (transposed_) e.setPixels(before.left(), before.right());
      else e.setPixels(before.bottom(), before.top());
      fitLabels(e, transposed_);
      const double extent = axisExtent(e, transposed_);
      double& side = e.axis().opposedPosition ? rightRoom : leftRoom;
      extraOffsets_[i] = side - (e.axis().opposedPosition ? (vs.axis().opposedPosition ? v : 0) : (vs.axis().opposedPosition ? 0 : v));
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
    return horizontal ? (a.opposedPosition ? plot.top() : plot.bottom()) : (a.opposedPosition ? plot.right() : plot.left());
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

void CartesianScene::buildScale(AxisScale& s, const Axis& axis, const AxisData& data, double length, bool xAxis) {
  const bool horizontal = xAxis != transposed_;
  s.build(axis, data, length, !xAxis, locale_, {horizontal, std::nullopt});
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
  s.build(part, data, length, !xAxis, locale_, {horizontal, s.labelOrigin()});
  s.setActualRange(lo, hi);
}

std::optional<std::pair<double, double>> CartesianScene::shownPart(const AxisScale& whole, bool xAxis) {
  const Axis& a = whole.axis();
  if (xAxis && a.autoScrollingDelta && *a.autoScrollingDelta > 0 && autoScrolledTo_ != whole.unitMax()) {
    autoScrolled_ = true;
    const double delta = *a.autoScrollingDelta * (a.kind == AxisKind::DateTime ? AxisScale::dateUnitMs(a.autoScrollingDeltaType) : 1);
    return std::pair(whole.unitMax() - delta, whole.unitMax());
  }
  if (const auto& kept = xAxis ? xVisible_ : yVisible_) return kept;
  if (!a.visibleMinimum && !a.visibleMaximum) return std::nullopt;
  const auto unit = [&](double v) { return whole.isLogarithmic() ? std::log(v) / std::log(a.logBase) : v; };
  return std::pair(a.visibleMinimum ? unit(*a.visibleMinimum) : whole.unitMin(),
                   a.visibleMaximum ? unit(*a.visibleMaximum) : whole.unitMax());
}

AxisData CartesianScene::anchoredY() const {
  AxisData yd;
  const double lo = qMin(xs_.min(), xs_.max()), hi = qMax(xs_.min(), xs_.max());
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  for (const SeriesGeom& g : series_) {
    if ((anyVisible && !g.visible) || extraAxisOf(*g.series) >= 0) continue;
    // The points' own values: an area's or column's base at zero does not count.
    const SeriesType t = g.series->type;
    const bool based = isRangeType(t) || isFinancialType(t);
    if (g.mergedWhileRead) {
      eachPoint(readerOf(*g.series), *g.series, 0, g.count, nullptr, [&](int, const PointGeom& pt) {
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
      feed.stack(readersOf(feed), 0, g.count, [&](std::size_t m, const StackFeed::Block& b) {
        if (m != member) return;
        for (int k = 0; k < b.count; ++k)
          if (!b.points[k].empty() && b.points[k].x >= lo && b.points[k].x <= hi) yd.add(b.top[k]);
      });
      continue;
    }
    const PointReader reader = readerOf(*g.series);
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

std::optional<zoom::Window> CartesianScene::axisWindow(bool xAxis) const {
  const AxisScale& s = xAxis ? xs_ : ys_;
  return zoom::Window{s.actualMin(), s.actualMax(), s.unitMin(), s.unitMax(), s.unitToPx(s.unitMin()), s.unitToPx(s.unitMax())};
}

std::pair<double, double> CartesianScene::valuesOf(bool xAxis, double from, double to) const {
  const AxisScale& s = xAxis ? xs_ : ys_;
  if (!s.isLogarithmic()) return {from, to};
  return {std::pow(s.axis().logBase, from), std::pow(s.axis().logBase, to)};
}

std::pair<double, double> CartesianScene::unitsOf(bool xAxis, double from, double to) const {
  const AxisScale& s = xAxis ? xs_ : ys_;
  if (!s.isLogarithmic()) return {from, to};
  const double ln = std::log(s.axis().logBase);
  return {std::log(from) / ln, std::log(to) / ln};
}

PointReader CartesianScene::readerOf(const CartesianSeries& s) const {
  const Axis& x = chart_.primaryXAxis;
  return PointReader(s, x.kind, locale_, categories_, x.kind == AxisKind::Category && x.arrangeByIndex);
}

int CartesianScene::extraAxisOf(const CartesianSeries& s) const {
  if (s.yAxisName.isEmpty()) return -1;
  for (std::size_t i = 0; i < chart_.axes.size(); ++i)
    if (chart_.axes[i].name == s.yAxisName) return int(i);
  return -1;
}

AxisData& CartesianScene::indicatorAxisData(const QString& name) {
  for (std::size_t i = 0; i < chart_.axes.size(); ++i)
    if (!name.isEmpty() && chart_.axes[i].name == name) return extraData_[i];
  return yd_;
}

const AxisScale& CartesianScene::indicatorScale(const QString& name) const {
  for (std::size_t i = 0; i < chart_.axes.size(); ++i)
    if (!name.isEmpty() && chart_.axes[i].name == name) return extraScales_[i];
  return ys_;
}

AxisData& CartesianScene::ydOf(const SeriesGeom& g) {
  const int i = extraAxisOf(*g.series);
  return i < 0 ? yd_ : extraData_[std::size_t(i)];
}

const AxisScale& CartesianScene::ysOf(const SeriesGeom& g) const {
  const int i = extraAxisOf(*g.series);
  return i < 0 ? ys_ : extraScales_[std::size_t(i)];
}

void CartesianScene::buildGeometry() {
  // Series grow from where the x axis crosses the value axis: zero, or its crossing value.
  const double crossing = qBound(ys_.min(), chart_.primaryXAxis.crossesAt.value_or(0.0), ys_.max());
  // Side-by-side positions: one per visible slot series, one per stack group; none when the chart
  // centres every series on its slot.
  QStringList positions;
  const auto positionOf = [](const SeriesGeom& g) {
    return isStackedType(g.series->type) ? "stack:" + g.series->groupName : QString::number(g.index);
  };
  for (const SeriesGeom& g : series_) {
    if (!g.visible || !isSlotType(g.series->type)) continue;
    if (!positions.contains(positionOf(g))) positions << positionOf(g);
  }
  const bool sideBySide = chart_.enableSideBySideSeriesPlacement;
  const double slot = chart_.primaryXAxis.kind == AxisKind::Category ? 1.0 : slot_;
  // Bubble sizes over the whole chart.
  double minSize = std::numeric_limits<double>::infinity(), maxSize = 0;
  for (const SeriesGeom& g : series_)
    if (g.visible && g.series->type == SeriesType::Bubble)
      for (const PointGeom& pt : g.points)
        if (pt.y) minSize = qMin(minSize, std::abs(pt.size)), maxSize = qMax(maxSize, std::abs(pt.size));
  const auto placeOf = [&](const SeriesGeom& g) {
    return sideBySide ? RectSlot{slot, int(positions.indexOf(positionOf(g))), int(positions.size())} : RectSlot{slot, 0, 1};
  };
  for (StackFeed& feed : stacks_) {
    std::vector<PixelMap> maps;
    std::vector<RectSlot> places;
    for (int i : feed.members()) {
      const SeriesGeom& g = series_[std::size_t(i)];
      maps.push_back(PixelMap{&xs_, &ysOf(g), transposed_});
      places.push_back(placeOf(g));
    }
    feed.build(readersOf(feed), series_, maps, std::move(places));
  }
  for (size_t i = 0; i < series_.size(); ++i) {
    SeriesGeom& g = series_[i];
    if (!g.visible) continue;
    const SeriesType t = g.series->type;
    g.markerRender = &chart_.onMarkerRender;
    if (g.series->onCreateRenderer) g.renderer = g.series->onCreateRenderer();
    // A series of an extra axis is drawn against that axis.
    const AxisScale& ys = ysOf(g);
    const PixelMap map{&xs_, &ys, transposed_};
    const double baseline = &ys == &ys_ ? crossing : qBound(ys.min(), 0.0, ys.max());
    const QPointF base = map(0, baseline);
    g.basePx = transposed_ ? base.x() : base.y();
    if (g.series->onCreateShader) g.shader = g.series->onCreateShader(plot_);
    const bool ownBase = isStackedType(t) || isRangeType(t) || isFinancialType(t) || t == SeriesType::BoxAndWhisker ||
                         t == SeriesType::Waterfall;
    if (!ownBase)
      for (PointGeom& pt : g.points) pt.base = baseline;
    const RectSlot place = placeOf(g);
    if (g.stackFeed >= 0) {
      // Built with its stack above.
    } else if (g.mergedWhileRead) {
      g.place = place;
      mergeMarksWhileReading(g, map);
    } else if (isRectType(t)) {
      buildRectGeometry(g, map, place, plot_);
      if (t == SeriesType::Histogram) buildHistogramCurve(g, map);
      if (t == SeriesType::Waterfall) buildWaterfallConnectors(g, map);
    } else if (isFinancialType(t)) {
      buildFinancialGeometry(g, map, place);
    } else if (t == SeriesType::BoxAndWhisker) {
      buildBoxGeometry(g, map, place);
    } else if (t == SeriesType::Bubble) {
      buildBubbleGeometry(g, map, std::isfinite(minSize) ? minSize : 0, maxSize);
    } else if (t == SeriesType::ErrorBar) {
      buildErrorBarGeometry(g, map);
    } else if (t == SeriesType::RangeArea) {
      buildRangeAreaGeometry(g, map);
    } else if (t == SeriesType::SplineRangeArea) {
      buildSplineRangeAreaGeometry(g, map, transposed_ ? plot_.height() : plot_.width());
    } else if (keepsPoints(*g.series)) {
      buildLineGeometry(g, map);
    } else {
      resetLine(g, transposed_);
      const PointReader reader = readerOf(*g.series);
      const auto& colorOf = g.series->data.color;
      // A plain line goes straight into the reduction; steps and point colours take the longer way.
      const bool plain = !isStepType(t) && !colorOf;
      // A zoomed x axis over sorted x: only the points in view and one either side are drawn.
      int first = 0, last = g.count;
      if (g.sortedX && (xs_.unitMin() > xs_.actualMin() || xs_.unitMax() < xs_.actualMax())) {
        const double lo = qMin(xs_.min(), xs_.max()), hi = qMax(xs_.min(), xs_.max());
        first = qMax(0, reader.lowerBound(lo) - 1);
        last = qMin(g.count, reader.lowerBound(hi) + 2);
      }
      const auto other = [&](int k, const ReadPoint& rp) {
        if (rp.empty()) {
          if (!rp.dropped) lineGap(g);
        } else if (plain) {
          g.line.add(map(rp.x, rp.y));
        } else {
          addLinePoint(g, map(rp.x, rp.y), colorOf ? colorOf(k) : std::nullopt, transposed_);
        }
      };
      reader.scan(first, last, [&](int at, const double* x, const double* y, int count) {
        if (!plain) {
          for (int k = 0; k < count; ++k) other(at + k, ReadPoint{x[k], y[k]});
          return;
        }
        double px[PointReader::kRunMax], py[PointReader::kRunMax];
        map.toPixels(x, y, count, px, py);
        g.line.addAll(px, py, count);
      }, other);
      g.line.finish();
      if (isAreaType(t)) closeAreaFills(g, transposed_);
    }
    if (g.stackFeed < 0) mergeMarks(g, (transposed_ ? plot_.height() : plot_.width()), transposed_);
    // Marks move only where they moved, and only for charts small enough to copy per frame.
    if (g.morphStart >= 0) {
      std::vector<QPointF> positions;
      for (const PointGeom& pt : g.points) positions.push_back(pt.pos);
      const bool same = g.fromRects == g.rects && g.fromPos == positions && g.fromFills == g.fills &&
                        g.fromRuns == g.line.runs();
      // A spline's curve is drawn where it now is: its markers go there at once with it.
      if (same || g.count > kMovingMarks || !g.path.isEmpty()) g.morphStart = -1;
    }
  }
  trendlines_.place([this](int i) { return PixelMap{&xs_, &ysOf(series_[std::size_t(i)]), transposed_}; });
}

std::optional<TooltipContent> CartesianScene::trendlineTooltip(QPointF position, const TooltipBehavior& b) const {
  std::optional<TooltipContent> c = trendlines_.tooltip(position, xs_, transposed_, b.decimalPlaces, locale_);
  if (c && chart_.onTooltipRender) chart_.onTooltipRender(c->args);
  return c;
}

bool CartesianScene::append() {
  // Extra axes, slots by index and date slots are laid out anew.
  const Axis& xAxis = chart_.primaryXAxis;
  if (!chart_.axes.empty() || xAxis.kind == AxisKind::DateTimeCategory || xAxis.arrangeByIndex) return false;
  // Indicators are computed over the whole series.
  if (!chart_.indicators.empty()) return false;
  // A trendline is fitted to all the points anew.
  if (!trendlines_.empty()) return false;
  // Only lines and areas that keep no points grow in place; anything else is read anew.
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  AxisData xd = xd_, yd = yd_;
  std::vector<std::vector<ReadPoint>> added(series_.size());
  bool any = false;
  for (size_t i = 0; i < series_.size(); ++i) {
    const SeriesGeom& g = series_[i];
    const PointReader reader = readerOf(*g.series);
    const int n = reader.count();
    if (n == g.count) continue;
    if (n < g.count || keepsPoints(*g.series)) return false;
    for (int k = g.count; k < n; ++k) {
      const ReadPoint rp = reader.read(k);
      // A category not on the axis yet changes the axis.
      if (chart_.primaryXAxis.kind == AxisKind::Category && std::isnan(rp.x)) return false;
      if (!rp.empty() && (!anyVisible || g.visible)) {
        xd.add(rp.x);
        yd.add(rp.y);
        if (isAreaType(g.series->type)) yd.add(0);
      }
      added[i].push_back(rp);
    }
    any = true;
  }
  if (!any) return true;
  // The axes as the new data would have them: if they move, everything is laid out again.
  AxisScale xs, ys;
  xs.build(chart_.primaryXAxis, xd, xs_.length(), false, locale_, {!transposed_, std::nullopt});
  ys.build(chart_.primaryYAxis, yd, ys_.length(), true, locale_, {transposed_, std::nullopt});
  if (!xs.sameAs(xs_) || !ys.sameAs(ys_)) return false;
  xd_ = xd;
  yd_ = yd;
  const PixelMap map{&xs_, &ys_, transposed_};
  for (size_t i = 0; i < series_.size(); ++i) {
    SeriesGeom& g = series_[i];
    const auto& colorOf = g.series->data.color;
    for (const ReadPoint& rp : added[i]) {
      g.sortedX = g.sortedX && std::isfinite(rp.x) && (g.count == 0 || rp.x >= g.lastX);
      g.lastX = rp.x;
      ++g.count;
      if (!g.visible) continue;
      if (!rp.empty()) addLinePoint(g, map(rp.x, rp.y), colorOf ? colorOf(g.count - 1) : std::nullopt, transposed_);
      else if (!rp.dropped) lineGap(g);
    }
    if (added[i].empty() || !g.visible) continue;
    g.line.finish();
    if (isAreaType(g.series->type)) closeAreaFills(g, transposed_);
  }
  return true;
}

std::optional<QPointF> CartesianScene::pixelToPoint(int seriesIndex, QPointF position, qint64 now) const {
  if (plot_.isEmpty()) return std::nullopt;
  // While the primary axes move to a new range, positions read against the range drawn now.
  AxisScale xs = xs_, ys = ys_;
  if (axisProgress(now) < 1) {
    const std::array<double, 4> shown = shownRanges(now);
    xs.showRange(shown[0], shown[1]);
    ys.showRange(shown[2], shown[3]);
  }
  // A series on a named axis reads its y there.
  const bool known = seriesIndex >= 0 && std::size_t(seriesIndex) < chart_.series.size();
  const int extra = known ? extraAxisOf(chart_.series[std::size_t(seriesIndex)]) : -1;
  const AxisScale* yScale = extra < 0 ? &ys : &extraScales_[std::size_t(extra)];
  return transposed_ ? QPointF(xs.fromPx(position.y()), yScale->fromPx(position.x()))
                     : QPointF(xs.fromPx(position.x()), yScale->fromPx(position.y()));
}

double CartesianScene::seriesProgress(const SeriesGeom& g, qint64 now) const {
  if (!g.animate) return 1;
  return QEasingCurve(QEasingCurve::OutCubic)
      .valueForProgress(progress(now, g.start, g.series->animationDelay, g.series->animationDuration));
}

// How far a series' marks have moved from the previous description's: 0 to 1.
double CartesianScene::morphProgress(const SeriesGeom& g, qint64 now) const {
  if (g.morphStart < 0) return 1;
  return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress(now, g.morphStart, 0, g.series->animationDuration));
}

double CartesianScene::axisProgress(qint64 now) const {
  if (!rangesFrom_) return 1;
  return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(progress(now, rangesChangedAt_, 0, chart_.axisAnimationDuration));
}

std::array<double, 4> CartesianScene::shownRanges(qint64 now) const {
  const std::array<double, 4> to{xs_.unitMin(), xs_.unitMax(), ys_.unitMin(), ys_.unitMax()};
  const double t = axisProgress(now);
  if (t >= 1) return to;
  std::array<double, 4> at;
  for (std::size_t i = 0; i < 4; ++i) at[i] = (*rangesFrom_)[i] + ((to[i]) - (*rangesFrom_)[i]) * t;
  return at;
}

std::pair<double, double> CartesianScene::shownRange(bool xAxis, qint64 now) const {
  const std::array<double, 4> r = shownRanges(now);
  return xAxis ? std::pair(r[0], r[1]) : std::pair(r[2], r[3]);
}

bool CartesianScene::animating(qint64 now) const {
  if (indicators_.animating(now)) return true;
  if (axisProgress(now) < 1) return true;
  return std::any_of(series_.begin(), series_.end(), [&](const SeriesGeom& g) {
    return g.visible && (seriesProgress(g, now) < 1 || morphProgress(g, now) < 1);
  });
}

namespace {

QPointF lerp(const QPointF& a, const QPointF& b, double t) { return a + (b - a) * t; }
QRectF lerp(const QRectF& a, const QRectF& b, double t) {
  return QRectF(lerp(a.topLeft(), b.topLeft(), t), lerp(a.bottomRight(), b.bottomRight(), t));
}
// Polygons of the same shape move point by point; any other keeps its new place.
void lerpPolygons(std::vector<QPolygonF>& to, const std::vector<QPolygonF>& from, double t) {
  if (from.size() != to.size()) return;
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (from[i].size() != to[i].size()) continue;
    for (qsizetype k = 0; k < to[i].size(); ++k) to[i][k] = lerp(from[i][k], to[i][k], t);
  }
}

// A series' marks part of the way from where the previous description drew them.
SeriesGeom moved(const SeriesGeom& g, double t, bool transposed) {
  SeriesGeom m = g;
  if (m.fromRects.size() == m.rects.size())
    for (std::size_t i = 0; i < m.rects.size(); ++i) m.rects[i] = lerp(m.fromRects[i], m.rects[i], t);
  if (m.fromPos.size() == m.points.size())
    for (std::size_t i = 0; i < m.points.size(); ++i) m.points[i].pos = lerp(m.fromPos[i], m.points[i].pos, t);
  lerpPolygons(m.fills, m.fromFills, t);
  std::vector<QPolygonF> runs = m.line.runs();
  if (!runs.empty()) {
    lerpPolygons(runs, m.fromRuns, t);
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

void CartesianScene::keepExtents(Runtime& runtime) const {
  for (const auto& [id, extent] : extents_) runtime.extents.insert(id, extent);
}

void CartesianScene::keepMarks(Runtime& runtime, qint64 now) const {
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    Runtime::SeriesState& st = runtime.series[g.id];
    st.rects = g.rects;
    st.positions.clear();
    for (const PointGeom& pt : g.points) st.positions.push_back(pt.pos);
    st.fills = g.fills;
    st.runs = g.line.runs();
    st.changedAt = now;
  }
  runtime.axisRanges = shownRanges(now);
  runtime.axisRangesAt = now;
}

void CartesianScene::paintAnnotations(QPainter& p) const {
  const PixelMap map{&xs_, &ys_, transposed_};
  for (const CartesianChartAnnotation& a : chart_.annotations) {
    if (!a.paint && a.text.isEmpty()) continue;
    const QRectF region = a.region == AnnotationRegion::PlotArea ? plot_ : bounds_;
    QPointF at;
    switch (a.coordinateUnit) {
      case CoordinateUnit::Percentage:
        at = region.topLeft() + QPointF(region.width() * a.x / 100, region.height() * a.y / 100);
        break;
      case CoordinateUnit::LogicalPixel: at = region.topLeft() + QPointF(a.x, a.y); break;
      case CoordinateUnit::Point: {
        // An x given as a category text or a date: its place on the x axis.
        double x = a.x;
        if (const auto* text = std::get_if<QString>(&a.xValue)) x = xs_.categoryIndex(*text);
        if (const auto* date = std::get_if<QDateTime>(&a.xValue)) x = double(date->toMSecsSinceEpoch());
        if (std::isnan(x)) continue;
        at = map(x, a.y);
        break;
      }
    }
    p.save();
    if (a.clip == AnnotationClip::Chart) p.setClipRect(bounds_);
    if (a.paint) {
      a.paint(p, QRectF(at - QPointF(a.size.width() / 2, a.size.height() / 2), a.size));
    } else {
      const QFont font = draw::font(a.textStyle, 12);
      draw::text(p, font, a.textStyle.color.value_or(theme_.text), at, a.text);
    }
    p.restore();
  }
}

void CartesianScene::paint(QPainter& p, qint64 now) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (chart_.backgroundColor) p.fillRect(bounds_, *chart_.backgroundColor);
  if (chart_.plotAreaBackgroundColor) p.fillRect(plot_, *chart_.plotAreaBackgroundColor);
  // While an axis animation runs, the axes show a range part way to their own and the series
  // are drawn through the same change.
  std::optional<AxisScale> xShown, yShown;
  QTransform toShown;
  if (axisProgress(now) < 1) {
    const std::array<double, 4> r = shownRanges(now);
    xShown = xs_, yShown = ys_;
    xShown->showRange(r[0], r[1]);
    yShown->showRange(r[2], r[3]);
    const auto affine = [](const AxisScale& from, const AxisScale& to) {
      const double p0 = from.toPx(from.min()), p1 = from.toPx(from.max());
      const double scale = p1 != p0 ? (to.toPx(from.max()) - to.toPx(from.min())) / (p1 - p0) : 1;
      return std::pair(scale, to.toPx(from.min()) - p0 * scale);
    };
    const auto [sx, dx] = affine(transposed_ ? ys_ : xs_, transposed_ ? *yShown : *xShown);
    const auto [sy, dy] = affine(transposed_ ? xs_ : ys_, transposed_ ? *xShown : *yShown);
    toShown = QTransform(sx, 0, 0, sy, dx, dy);
    const auto place = [&](AxisScale& sc, bool horizontal) {
      const Axis& a = sc.axis();
      const double edge = horizontal ? (a.opposedPosition ? plot_.top() : plot_.bottom()) : (a.opposedPosition ? plot_.right() : plot_.left());
      placeLabels(sc, horizontal, edge, a.opposedPosition, bounds_);
    };
    place(*xShown, !transposed_);
    place(*yShown, transposed_);
  }
  const AxisScale& hs = transposed_ ? (yShown ? *yShown : ys_) : (xShown ? *xShown : xs_);
  const AxisScale& vs = transposed_ ? (xShown ? *xShown : xs_) : (yShown ? *yShown : ys_);
  paintGrid(p, hs, true, plot_, theme_);
  paintGrid(p, vs, false, plot_, theme_);
  axis_extras::paintPlotBands(p, hs, vs, true, plot_, false);
  axis_extras::paintPlotBands(p, vs, hs, false, plot_, false);
  std::vector<const SeriesGeom*> labelled;
  std::vector<SeriesGeom> moving;
  moving.reserve(series_.size());
  const QColor markerFill = chart_.backgroundColor && chart_.backgroundColor->alpha() ? *chart_.backgroundColor : theme_.background;
  p.save();
  // Zoomed or panned, the series run on past the plot: they stop at its edge.
  const bool part = xs_.unitMin() > xs_.actualMin() || xs_.unitMax() < xs_.actualMax() || ys_.unitMin() > ys_.actualMin() ||
                    ys_.unitMax() < ys_.actualMax();
  // Markers on the first and last x stand half past the plot: they are drawn whole.
  double reach = 8;
  for (const SeriesGeom& g : series_)
    if (g.visible && g.series->marker.visible)
      reach = qMax(reach, qMax(g.series->marker.width, g.series->marker.height) / 2 + g.series->marker.borderWidth + 1);
  p.setClipRect(part ? plot_ : plot_.adjusted(-reach, -reach, reach, reach));
  if (xShown) p.setTransform(toShown, true);
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    const double progress = seriesProgress(g, now);
    const double change = morphProgress(g, now);
    const SeriesGeom* shown = &g;
    if (change < 1) shown = &moving.emplace_back(moved(g, change, transposed_));
    p.save();
    // Lines and markers may reach a little past the plot; filled shapes stay inside.
    const SeriesType t = g.series->type;
    if (isRectType(t) || isAreaType(t) || isRangeType(t)) p.setClipRect(toShown.inverted().mapRect(plot_));
    paintSeries(p, *shown, markerFill, progress, transposed_);
    p.restore();
    if (progress >= 1) labelled.push_back(shown);
  }
  indicators_.paint(p, now);
  trendlines_.paint(p);
  p.restore();
  if (chart_.plotAreaBorderWidth > 0) {
    p.setPen(QPen(chart_.plotAreaBorderColor.value_or(theme_.axisLine), chart_.plotAreaBorderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot_);
  }
  axis_extras::paintPlotBands(p, hs, vs, true, plot_, true);
  axis_extras::paintPlotBands(p, vs, hs, false, plot_, true);
  paintAxis(p, hs, vs, true, plot_, theme_, bounds_);
  paintAxis(p, vs, hs, false, plot_, theme_, bounds_);
  for (std::size_t i = 0; i < extraScales_.size(); ++i) {
    const double d = extraOffsets_[i];
    const QRectF beside = extraScales_[i].axis().opposedPosition ? plot_.adjusted(0, 0, d, 0) : plot_.adjusted(-d, 0, 0, 0);
    paintAxis(p, extraScales_[i], hs, !transposed_ ? false : true, beside, theme_, bounds_);
  }
  if (xShown) p.save(), p.setTransform(toShown, true);
  paintDataLabels(p, labelled, transposed_, theme_.text, plot_, chart_.onDataLabelRender);
  if (xShown) p.restore();
  paintAnnotations(p);
  frame_.paint(p, theme_, legendScroll);
  p.restore();
}

std::optional<PointRef> CartesianScene::hitPoint(QPointF position) const {
  for (auto g = series_.rbegin(); g != series_.rend(); ++g) {
    if (!g->visible) continue;
    const bool rect = isRectType(g->series->type);
    const double reach = qMax(12.0, qMax(g->series->marker.width, g->series->marker.height) / 2 + 2);
    if (g->mergedWhileRead) {
      if (const auto found = hitMark(*g, position, reach)) return PointRef{g->index, *found};
      continue;
    }
    std::optional<PointRef> best;
    double bestDistance = 0;
    if (rect && g->stackFeed >= 0) {
      const StackFeed& feed = stacks_[std::size_t(g->stackFeed)];
      if (const auto k = feed.hitRect(readersOf(feed), *g, PixelMap{&xs_, &ysOf(*g), transposed_}, position))
        return PointRef{g->index, *k};
      continue;
    }
    if (!keepsPoints(*g)) {
      if (const auto found = nearestPoint(*g, position, reach)) best = PointRef{g->index, *found};
    }
    for (size_t i = 0; i < g->points.size(); ++i) {
      const PointGeom& pt = g->points[i];
      if (!pt.y) continue;
      if (rect) {
        if (g->rects[i].adjusted(-2, -2, 2, 2).contains(position)) return PointRef{g->index, int(i)};
        continue;
      }
      // Candle bodies, boxes and bubbles: their area; hilo and error bars: their lines' bounds.
      QRectF area = i < g->rects.size() ? g->rects[i] : QRectF();
      if (area.isNull() && i < g->marks.size()) area = QRectF(g->marks[i].a.p1(), g->marks[i].a.p2()).normalized();
      if (!area.isNull() && area.adjusted(-4, -4, 4, 4).contains(position)) return PointRef{g->index, int(i)};
      const double d = QLineF(pt.pos, position).length();
      if (d <= reach && (!best || d < bestDistance)) best = PointRef{g->index, int(i)}, bestDistance = d;
    }
    if (best) return best;
  }
  return std::nullopt;
}

// Nearest point within `reach` of a line that keeps no points, read from the data: where x
// is sorted only the points within reach along x are read, found by halving.
std::optional<int> CartesianScene::nearestPoint(const SeriesGeom& g, QPointF position, double reach) const {
  const PointReader reader = readerOf(*g.series);
  const double along = transposed_ ? position.y() : position.x();
  const double a = xs_.fromPx(along - reach), b = xs_.fromPx(along + reach);
  const double low = qMin(a, b), high = qMax(a, b);
  const int from = g.sortedX ? reader.lowerBound(low) : 0;
  std::optional<int> best;
  double bestDistance = 0;
  for (int i = from; i < g.count; ++i) {
    const ReadPoint rp = reader.read(i);
    if (g.sortedX && rp.x > high) break;
    // Out of reach along x: a stacked point's top need not be found.
    if (rp.empty() || std::abs(xs_.toPx(rp.x) - along) > reach) continue;
    const std::optional<QPointF> px = pointPx(g, i, rp);
    if (!px) continue;
    const double d = QLineF(*px, position).length();
    if (d <= reach && (!best || d < bestDistance)) best = i, bestDistance = d;
  }
  return best;
}

std::optional<TooltipContent> CartesianScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  return pointTooltip(ref, b.header, b.format, b.decimalPlaces);
}

std::optional<TooltipContent> CartesianScene::pointTooltip(PointRef ref, const std::optional<QString>& header,
                                                           const std::optional<QString>& format, int decimals) const {
  if (ref.series < 0 || ref.series >= int(series_.size())) return std::nullopt;
  const SeriesGeom& g = series_[ref.series];
  if (!g.visible || !g.series->enableTooltip || ref.point < 0 || ref.point >= g.count) return std::nullopt;
  double x = 0, y = 0;
  QPointF pos;
  bool filled = false;  // an empty point drawn as zero
  const PointGeom* pt = nullptr;
  PointGeom read;
  if (g.mergedWhileRead) {
    read = pointAt(g, readerOf(*g.series), ref.point);
    if (!read.y) return std::nullopt;
    read.pos = markShape(g, read, PixelMap{&xs_, &ysOf(g), transposed_}, std::nullopt).pos;
    pt = &read;
    x = pt->x, y = *pt->y, pos = pt->pos;
  } else if (keepsPoints(g)) {
    pt = &g.points[ref.point];
    if (!pt->y) return std::nullopt;
    x = pt->x, y = *pt->y, pos = pt->pos;
  } else {
    const ReadPoint rp = readerOf(*g.series).read(ref.point);
    const std::optional<QPointF> px = pointPx(g, ref.point, rp);
    if (!px) return std::nullopt;
    x = rp.x, y = rp.y, pos = *px;
    filled = rp.filled;
  }
  const format::Decimals number(decimals, locale_);
  QHash<QString, QString> tokens{{"point.x", xs_.valueText(x, decimals)},
                                 {"point.y", number(y)},
                                 {"series.name", g.series->name}};
  // Multi-value points list their values, one per line.
  QString fallback = "point.x : point.y";
  const SeriesType t = g.series->type;
  if (pt) {
    tokens.insert("point.size", number(pt->size));
    tokens.insert("point.high", number(pt->high));
    tokens.insert("point.low", number(pt->low));
    tokens.insert("point.open", number(pt->open));
    tokens.insert("point.close", number(pt->close));
    if (isRangeType(t) || t == SeriesType::Hilo) fallback = "point.x\nHigh : point.high\nLow : point.low";
    if (t == SeriesType::Candle || t == SeriesType::HiloOpenClose)
      fallback = "point.x\nHigh : point.high\nLow : point.low\nOpen : point.open\nClose : point.close";
    if (t == SeriesType::Histogram) tokens["point.x"] = number(pt->low) + " - " + number(pt->high);
    if (t == SeriesType::BoxAndWhisker && std::size_t(ref.point) < g.boxes.size()) {
      const stats::Box& bx = g.boxes[std::size_t(ref.point)];
      fallback = "point.x\nMaximum : " + number(bx.maximum) + "\nMinimum : " + number(bx.minimum) + "\nMedian : " +
                 number(bx.median) + "\nMean : " + number(bx.mean) + "\nLQ : " + number(bx.lowerQuartile) +
                 "\nHQ : " + number(bx.upperQuartile);
    }
  }
  TooltipContent c;
  c.args = {header.value_or(g.series->name), formatTooltip(format.value_or(fallback), tokens), ref.series, ref.point, pos,
            tokens.value("point.x"), y};
  c.anchor = pos;
  c.color = pt && pt->color ? *pt->color : !pt && filled && g.stackFeed >= 0 ? g.series->emptyPointColor : g.color;
  if (chart_.onTooltipRender) chart_.onTooltipRender(c.args);
  return c;
}

// The x nearest the position among the shown points, then each series' point at that x. Where a
// series' x is sorted both are found by halving, so a move costs a few reads per series.
Tracking CartesianScene::trackball(QPointF position, const TrackballBehavior& b) const {
  Tracking out;
  const double along = transposed_ ? position.y() : position.x();
  const double target = xs_.fromPx(along);
  struct Source {
    const SeriesGeom* g;
    std::optional<PointReader> reader;  // a series that keeps no points is read again
    const CartesianScene* scene;
    int count() const { return reader ? g->count : int(g->points.size()); }
    double x(int i) const { return reader ? reader->x(i) : g->points[std::size_t(i)].x; }
    bool filled(int i) const {
      if (!reader) return g->points[std::size_t(i)].y.has_value();
      return g->mergedWhileRead ? scene->pointAt(*g, *reader, i).y.has_value() : !reader->read(i).empty();
    }
    // The first index whose x is not below v (x sorted).
    int lowerBound(double v) const {
      int from = 0, n = count();
      while (n > 0) {
        const int step = n / 2;
        if (x(from + step) < v) from += step + 1, n -= step + 1;
        else n = step;
      }
      return from;
    }
  };
  std::vector<Source> sources;
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    Source src{&g, std::nullopt, this};
    if (!keepsPoints(g) || g.mergedWhileRead) src.reader.emplace(readerOf(*g.series));
    sources.push_back(std::move(src));
  }
  std::optional<double> nearest;
  const auto closer = [&](double x) {
    if (!nearest || std::abs(xs_.toPx(x) - along) < std::abs(xs_.toPx(*nearest) - along)) nearest = x;
  };
  const auto consider = [&](const Source& src, int i) {
    if (i < 0 || i >= src.count() || !src.filled(i)) return false;
    closer(src.x(i));
    return true;
  };
  for (const Source& src : sources) {
    if (src.g->sortedX) {
      const int at = src.lowerBound(target);
      for (int i = at - 1; i >= 0 && !consider(src, i); --i) {}
      for (int i = at; i < src.count() && !consider(src, i); ++i) {}
    } else if (src.g->mergedWhileRead) {
      // Unsorted dense marks: every point, read in blocks.
      eachPoint(*src.reader, *src.g->series, 0, src.count(), nullptr, [&](int, const PointGeom& pt) {
        if (pt.y) closer(pt.x);
      });
    } else {
      for (int i = 0; i < src.count(); ++i) consider(src, i);
    }
  }
  if (!nearest) return out;
  const double px = xs_.toPx(*nearest);
  if (b.lineType != TrackballLineType::None)
    out.line = transposed_ ? QLineF(plot_.left(), px, plot_.right(), px) : QLineF(px, plot_.top(), px, plot_.bottom());
  const QString xText = xs_.valueText(*nearest, b.decimalPlaces);
  const bool grouped = b.tooltipDisplayMode == TrackballDisplayMode::GroupAllPoints;
  QStringList groupLines;
  for (const Source& src : sources) {
    const SeriesGeom& g = *src.g;
    int i = -1;
    if (g.sortedX) {
      for (int k = src.lowerBound(*nearest); k < src.count() && src.x(k) == *nearest; ++k)
        if (src.filled(k)) {
          i = k;
          break;
        }
    } else {
      for (int k = 0; k < src.count() && i < 0; ++k)
        if (src.x(k) == *nearest && src.filled(k)) i = k;
    }
    if (i < 0) continue;
    // An unnamed series' header is the x, so a label of one value needs only the value; a group
    // names each series on its line.
    const SeriesType t = g.series->type;
    const bool named = !g.series->name.isEmpty();
    const bool single = !isRangeType(t) && !isFinancialType(t) && t != SeriesType::BoxAndWhisker;
    std::optional<QString> format = b.format;
    if (!format && grouped && single) format = named ? QStringLiteral("series.name : point.y") : QStringLiteral("point.y");
    else if (!format && !named && single) format = QStringLiteral("point.y");
    auto c = pointTooltip({g.index, i}, std::nullopt, format, b.decimalPlaces);
    if (!c) continue;
    TrackballArgs args{named ? g.series->name : xText, c->args.text, g.index, i};
    if (chart_.onTrackballPositionChanging) {
      chart_.onTrackballPositionChanging(args);
      c->args.text = args.label;
    } else if (named && !b.format && !grouped) {
      c->args.text = args.header + "\n" + args.label;
    } else if (format != b.format && !grouped) {
      c->args.text = args.header + " : " + args.label;
    }
    c->args.header.clear();
    const bool marker = b.markerSettings.markerVisibility == TrackballVisibilityMode::Visible ||
                        (b.markerSettings.markerVisibility == TrackballVisibilityMode::Auto && g.series->marker.visible);
    if (marker) out.markers.emplace_back(c->anchor, c->color);
    out.points.push_back({g.index, i, g.series->name, xText, c->args.y, c->color, c->anchor});
    if (grouped) {
      groupLines << c->args.text;
      continue;
    }
    out.tooltips.push_back(std::move(*c));
  }
  switch (b.tooltipDisplayMode) {
    case TrackballDisplayMode::None: out.tooltips.clear(); break;
    case TrackballDisplayMode::NearestPoint: {
      const auto closer = [&](const TooltipContent& a, const TooltipContent& c) {
        return QLineF(a.anchor, position).length() < QLineF(c.anchor, position).length();
      };
      const auto it = std::min_element(out.tooltips.begin(), out.tooltips.end(), closer);
      if (it != out.tooltips.end()) out.tooltips = {*it};
      break;
    }
    case TrackballDisplayMode::GroupAllPoints: {
      if (out.points.empty()) break;
      TooltipContent c;
      c.args.header = xText;
      c.args.text = groupLines.join(QLatin1Char('\n'));
      c.args.seriesIndex = out.points.front().seriesIndex;
      c.args.pointIndex = out.points.front().pointIndex;
      c.args.x = xText;
      // Along the line: its top, middle or bottom end.
      const double across = b.tooltipAlignment == ChartAlignment::Near ? 0 : b.tooltipAlignment == ChartAlignment::Far ? 1 : 0.5;
      c.anchor = transposed_ ? QPointF(plot_.left() + across * plot_.width(), px)
                             : QPointF(px, plot_.top() + across * plot_.height());
      for (const TrackedPoint& p : out.points) c.lineColors.push_back(p.color);
      c.color = out.points.front().color;
      out.tooltips.push_back(std::move(c));
      break;
    }
    case TrackballDisplayMode::FloatAllPoints: break;
  }
  if (b.builder) {
    for (TooltipContent& c : out.tooltips) {
      TrackballDetails details{{}, b.tooltipDisplayMode};
      for (const TrackedPoint& p : out.points)
        if (grouped || (p.seriesIndex == c.args.seriesIndex && p.pointIndex == c.args.pointIndex)) details.points.push_back(p);
      c.painted = b.builder(details);
    }
  }
  return out;
}

// Lines through the position across the plot and, on each axis with an interactive tooltip, the
// value there as the axis labels it.
std::optional<CrosshairShown> CartesianScene::crosshair(QPointF position, const CrosshairBehavior& b) const {
  if (!plot_.adjusted(-0.5, -0.5, 0.5, 0.5).contains(position)) return std::nullopt;
  CrosshairShown shown;
  const bool vertical = b.lineType == CrosshairLineType::Both || b.lineType == CrosshairLineType::Vertical;
  const bool horizontal = b.lineType == CrosshairLineType::Both || b.lineType == CrosshairLineType::Horizontal;
  if (vertical) shown.vertical = QLineF(position.x(), plot_.top(), position.x(), plot_.bottom());
  if (horizontal) shown.horizontal = QLineF(plot_.left(), position.y(), plot_.right(), position.y());
  const AxisScale& hs = transposed_ ? ys_ : xs_;
  const AxisScale& vs = transposed_ ? xs_ : ys_;
  for (const auto* scale : {&hs, &vs}) {
    const Axis& a = scale->axis();
    if (!a.visible || !a.interactiveTooltip.enable) continue;
    const bool along = scale == &hs;
    const double px = along ? position.x() : position.y();
    CrosshairShown::AxisTip tip;
    tip.text = scale->tooltipText(scale->fromPx(px), a.interactiveTooltip.decimalPlaces);
    tip.horizontal = along;
    tip.opposed = a.opposedPosition;
    tip.anchor = along ? QPointF(px, a.opposedPosition ? plot_.top() : plot_.bottom())
                       : QPointF(a.opposedPosition ? plot_.right() : plot_.left(), px);
    tip.style = a.interactiveTooltip;
    shown.tips.push_back(std::move(tip));
  }
  return shown;
}

}  // namespace chart
