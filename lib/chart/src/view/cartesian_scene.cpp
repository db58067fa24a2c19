#include "view/cartesian_scene.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <chart/format/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"
#include "series/point_reader.h"

namespace chart {
namespace {

constexpr double kLabelGap = 4;
// Points read from a series at a time.
constexpr int kReadBlock = 4096;
// Least room between two shown labels of one axis, so that they never touch.
constexpr double kLabelSpacing = 4;

// The room an axis takes beside the plot: ticks, labels and title.
double axisExtent(const AxisScale& s, bool horizontal) {
  const Axis& a = s.axis();
  if (!a.visible) return 0;
  double labels = 0;
  if (a.labelPosition == LabelPosition::Outside) {
    for (const AxisLabel& l : s.labels()) labels = qMax(labels, horizontal ? l.size.height() : l.size.width());
    if (labels > 0) labels += kLabelGap;
  }
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  const double title = a.title.text.isEmpty() ? 0 : draw::textSize(draw::font(a.title.textStyle, 14), a.title.text).height() + 5;
  return ticks + labels + title;
}

// How far the axis' labels, centred on their values, reach past the chart's sides (before,
// after) along the axis.
std::pair<double, double> labelOverhang(const AxisScale& s, bool horizontal, const QRectF& bounds) {
  const Axis& a = s.axis();
  if (!a.visible) return {0, 0};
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

// Label rectangles along the axis; labels that would overlap an earlier one are hidden, and so
// is any label that would still stand outside the chart.
void placeLabels(AxisScale& s, bool horizontal, double edge, bool opposed, const QRectF& bounds) {
  const Axis& a = s.axis();
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  // Away from the plot: down for a bottom axis, left for a left axis.
  const double outward = (horizontal ? !opposed : opposed) ? 1 : -1;
  // Outside labels stand past the ticks; inside labels just within the plot.
  const double dir = a.labelPosition == LabelPosition::Inside ? -outward : outward;
  const double gap = a.labelPosition == LabelPosition::Inside ? kLabelGap : ticks + kLabelGap;
  QRectF last;
  for (AxisLabel& l : s.labels()) {
    const QSizeF& size = l.size;
    const double at = s.toPx(l.value);
    const double extent = horizontal ? size.height() : size.width();
    const double near = edge + dir * gap, far = near + dir * extent;
    const double from = qMin(near, far);
    l.rect = horizontal ? QRectF(at - size.width() / 2, from, size.width(), size.height())
                        : QRectF(from, at - size.height() / 2, size.width(), size.height());
    const double m = kLabelSpacing / 2;
    const bool overlaps = !last.isNull() && last.adjusted(-m, -m, m, m).intersects(l.rect.adjusted(-m, -m, m, m));
    l.shown = bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.rect) && !(a.hideOverlappingLabels && overlaps);
    if (l.shown) last = l.rect;
  }
}

void paintAxis(QPainter& p, const AxisScale& s, bool horizontal, const QRectF& plot, const Theme& theme) {
  const Axis& a = s.axis();
  if (!a.visible) return;
  const bool opposed = a.opposedPosition;
  const double edge = horizontal ? (opposed ? plot.top() : plot.bottom()) : (opposed ? plot.right() : plot.left());
  const double outward = (horizontal ? !opposed : opposed) ? 1 : -1;
  const auto line = [&](double along, double from, double to) {
    return horizontal ? QLineF(along, from, along, to) : QLineF(from, along, to, along);
  };
  if (a.axisLine.width > 0) {
    p.setPen(QPen(a.axisLine.color.value_or(theme.axisLine), a.axisLine.width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(horizontal ? QLineF(plot.left(), edge, plot.right(), edge) : QLineF(edge, plot.top(), edge, plot.bottom()));
  }
  const auto ticks = [&](const std::vector<double>& values, const TickStyle& t) {
    if (t.size <= 0 || t.width <= 0) return;
    p.setPen(QPen(t.color.value_or(theme.axisLine), t.width, Qt::SolidLine, Qt::FlatCap));
    const double dir = (a.tickPosition == TickPosition::Outside ? 1 : -1) * outward;
    for (double v : values) {
      const double at = s.toPx(v);
      p.drawLine(line(at, edge, edge + dir * t.size));
    }
  };
  ticks(s.majorLines(), a.majorTickLines);
  ticks(s.minorLines(), a.minorTickLines);
  const QFont font = draw::font(a.labelStyle, 12);
  p.setFont(font);
  p.setPen(a.labelStyle.color.value_or(theme.text));
  const double ascent = QFontMetricsF(font).ascent();
  for (const AxisLabel& l : s.labels()) {
    if (!l.shown) continue;
    // One line at its baseline: far cheaper than laying the text out in its box.
    if (l.text.contains(QLatin1Char('\n'))) p.drawText(l.rect, Qt::AlignCenter, l.text);
    else p.drawText(QPointF(l.rect.left(), l.rect.top() + ascent), l.text);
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
      p.translate(x, plot.center().y());
      p.rotate(outward < 0 ? -90 : 90);
      p.drawText(QRectF(-plot.height() / 2, -th / 2, plot.height(), th), Qt::AlignCenter, a.title.text);
    }
    p.restore();
  }
}

void paintGrid(QPainter& p, const AxisScale& s, bool horizontal, const QRectF& plot, const Theme& theme) {
  const Axis& a = s.axis();
  const auto grid = [&](const std::vector<double>& values, const LineStyle& style) {
    if (style.width <= 0) return;
    p.setPen(QPen(style.color.value_or(theme.gridLine), style.width));
    for (double v : values) {
      const double at = s.toPx(v);
      p.drawLine(horizontal ? QLineF(at, plot.top(), at, plot.bottom()) : QLineF(plot.left(), at, plot.right(), at));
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
                                                                 chart.series[0].type == SeriesType::StackedBar));
  readSeries(runtime);
  std::vector<LegendItem> items;
  for (const SeriesGeom& g : series_) {
    const CartesianSeries& s = *g.series;
    if (!s.visibleInLegend) continue;
    items.push_back({s.name.isEmpty() ? QString("Series %1").arg(g.index) : s.name, g.color, s.type, s.legendIcon,
                     s.marker, !g.visible, {g.index, -1}});
  }
  frame_.place(bounds, chart.margin, chart.title, chart.legend, std::move(items), LegendPosition::Bottom);
  layoutAxes();
  buildGeometry();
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
      }
    }
  }
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  for (size_t i = 0; i < chart_.series.size(); ++i) {
    const CartesianSeries& s = chart_.series[i];
    SeriesGeom& g = series_[i];
    const PointReader reader(s, chart_.primaryXAxis.kind, locale_, categories_);
    const int n = reader.count();
    g.count = n;
    if (!keepsPoints(s)) {
      // A line or area that keeps no points: its range and order now, its pixels when the
      // axes are laid out, reading the data a second time.
      const bool scaled = !anyVisible || g.visible;
      std::vector<ReadPoint> block(size_t(qMin(n, kReadBlock)));
      AxisData xs, ys;
      for (int from = 0; from < n; from += kReadBlock) {
        const int count = qMin(kReadBlock, n - from);
        reader.readBlock(from, count, block.data(), &xd_.categories);
        double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow, yLow = xLow, yHigh = -xLow;
        for (int k = 0; k < count; ++k) {
          const ReadPoint& rp = block[size_t(k)];
          // NaN fails the comparison too.
          g.sortedX = g.sortedX && (rp.x >= g.lastX || (from + k == 0 && std::isfinite(rp.x)));
          g.lastX = rp.x;
          if (rp.empty()) continue;
          xLow = qMin(xLow, rp.x), xHigh = qMax(xHigh, rp.x);
          yLow = qMin(yLow, rp.y), yHigh = qMax(yHigh, rp.y);
        }
        if (xLow <= xHigh) xs.add(xLow), xs.add(xHigh), ys.add(yLow), ys.add(yHigh);
      }
      if (scaled && xs.any) {
        xd_.add(xs.min), xd_.add(xs.max), yd_.add(ys.min), yd_.add(ys.max);
        // An area reaches down to zero.
        if (isAreaType(s.type)) yd_.add(0);
      }
      continue;
    }
    g.points.reserve(size_t(n));
    std::optional<format::Decimals> labelText;
    if (s.dataLabel.visible) labelText.emplace(3, locale_);
    for (int k = 0; k < n; ++k) {
      const ReadPoint rp = reader.read(k, &xd_.categories);
      g.sortedX = g.sortedX && std::isfinite(rp.x) && (k == 0 || rp.x >= g.lastX);
      g.lastX = rp.x;
      PointGeom pt;
      pt.x = rp.x;
      if (!rp.empty()) pt.y = rp.y;
      pt.dropped = rp.dropped;
      pt.top = pt.y.value_or(0);
      if (s.dataLabel.visible) {
        const auto label = s.data.label ? s.data.label(k) : std::nullopt;
        g.labels.resize(size_t(k) + 1);
        g.labels[size_t(k)] = label ? *label : pt.y ? (*labelText)(*pt.y) : QString();
      }
      g.points.push_back(std::move(pt));
    }
  }
  // Stacks: positive values pile up from zero, negative ones down, per group and x.
  std::map<std::pair<QString, double>, std::pair<double, double>> stacks;
  for (SeriesGeom& g : series_) {
    if (!g.visible || !isStackedType(g.series->type)) continue;
    for (PointGeom& pt : g.points) {
      if (!pt.y) continue;
      auto& [pos, neg] = stacks[{g.series->groupName, pt.x}];
      double& at = *pt.y >= 0 ? pos : neg;
      pt.base = at;
      pt.top = at + *pt.y;
      at = pt.top;
    }
  }
  std::vector<double> rectXs;
  for (const SeriesGeom& g : series_) {
    if (anyVisible && !g.visible) continue;
    const SeriesType t = g.series->type;
    for (const PointGeom& pt : g.points) {
      if (!pt.y) continue;
      xd_.add(pt.x);
      yd_.add(pt.top);
      if (isRectType(t) || isAreaType(t)) yd_.add(pt.base);
      if (isRectType(t)) rectXs.push_back(pt.x);
    }
  }
  if (!rectXs.empty() && chart_.primaryXAxis.kind != AxisKind::Category) {
    std::sort(rectXs.begin(), rectXs.end());
    double slot = 0;
    for (size_t i = 1; i < rectXs.size(); ++i) {
      const double d = rectXs[i] - rectXs[i - 1];
      if (d > 0 && (slot == 0 || d < slot)) slot = d;
    }
    xd_.slot = slot_ = slot > 0 ? slot : (chart_.primaryXAxis.kind == AxisKind::DateTime ? 86400000.0 : 1.0);
  }
}

void CartesianScene::layoutAxes() {
  const AxisData& xd = xd_;
  const AxisData& yd = yd_;
  const QRectF area = frame_.area();
  // Horizontal and vertical scales; a transposed chart runs x vertically.
  AxisScale& hs = transposed_ ? ys_ : xs_;
  AxisScale& vs = transposed_ ? xs_ : ys_;
  QRectF plot = area;
  for (int pass = 0; pass < 3; ++pass) {
    // A scale follows its length alone: built again only when that moved.
    const double xLength = transposed_ ? plot.height() : plot.width(), yLength = transposed_ ? plot.width() : plot.height();
    if (pass == 0 || xLength != xs_.length()) xs_.build(chart_.primaryXAxis, xd, xLength, false, locale_);
    if (pass == 0 || yLength != ys_.length()) ys_.build(chart_.primaryYAxis, yd, yLength, true, locale_);
    plot = area;
    const double h = axisExtent(hs, true), v = axisExtent(vs, false);
    if (hs.axis().opposedPosition) plot.setTop(plot.top() + h);
    else plot.setBottom(plot.bottom() - h);
    if (vs.axis().opposedPosition) plot.setRight(plot.right() - v);
    else plot.setLeft(plot.left() + v);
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
  placeLabels(hs, true, hs.axis().opposedPosition ? plot.top() : plot.bottom(), hs.axis().opposedPosition, bounds_);
  placeLabels(vs, false, vs.axis().opposedPosition ? plot.right() : plot.left(), vs.axis().opposedPosition, bounds_);
}

void CartesianScene::buildGeometry() {
  const PixelMap map{&xs_, &ys_, transposed_};
  const double baseline = qBound(ys_.min(), 0.0, ys_.max());
  // Side-by-side positions: one per visible rect series, one per stack group.
  QStringList positions;
  for (const SeriesGeom& g : series_) {
    if (!g.visible || !isRectType(g.series->type)) continue;
    const QString pos = isStackedType(g.series->type) ? "stack:" + g.series->groupName : QString::number(g.index);
    if (!positions.contains(pos)) positions << pos;
  }
  const double slot = chart_.primaryXAxis.kind == AxisKind::Category ? 1.0 : slot_;
  for (size_t i = 0; i < series_.size(); ++i) {
    SeriesGeom& g = series_[i];
    if (!g.visible) continue;
    const SeriesType t = g.series->type;
    const QPointF base = map(0, baseline);
    g.basePx = transposed_ ? base.x() : base.y();
    if (!isStackedType(t))
      for (PointGeom& pt : g.points) pt.base = baseline;
    if (isRectType(t)) {
      const QString pos = isStackedType(t) ? "stack:" + g.series->groupName : QString::number(g.index);
      buildRectGeometry(g, map, {slot, int(positions.indexOf(pos)), int(positions.size())});
    } else if (keepsPoints(*g.series)) {
      buildLineGeometry(g, map);
    } else {
      g.line = LineReduction(!transposed_);
      const PointReader reader(*g.series, chart_.primaryXAxis.kind, locale_, categories_);
      std::vector<ReadPoint> block(size_t(qMin(g.count, kReadBlock)));
      for (int from = 0; from < g.count; from += kReadBlock) {
        const int count = qMin(kReadBlock, g.count - from);
        reader.readBlock(from, count, block.data());
        for (int k = 0; k < count; ++k) {
          const ReadPoint& rp = block[size_t(k)];
          if (!rp.empty()) g.line.add(map(rp.x, rp.y));
          else if (!rp.dropped) g.line.gap();
        }
      }
      g.line.finish();
      if (isAreaType(t)) closeAreaFills(g, transposed_);
    }
  }
}

bool CartesianScene::append() {
  // Only lines and areas that keep no points grow in place; anything else is read anew.
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  AxisData xd = xd_, yd = yd_;
  std::vector<std::vector<ReadPoint>> added(series_.size());
  bool any = false;
  for (size_t i = 0; i < series_.size(); ++i) {
    const SeriesGeom& g = series_[i];
    const PointReader reader(*g.series, chart_.primaryXAxis.kind, locale_, categories_);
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
  xs.build(chart_.primaryXAxis, xd, xs_.length(), false, locale_);
  ys.build(chart_.primaryYAxis, yd, ys_.length(), true, locale_);
  if (!xs.sameAs(xs_) || !ys.sameAs(ys_)) return false;
  xd_ = xd;
  yd_ = yd;
  const PixelMap map{&xs_, &ys_, transposed_};
  for (size_t i = 0; i < series_.size(); ++i) {
    SeriesGeom& g = series_[i];
    for (const ReadPoint& rp : added[i]) {
      g.sortedX = g.sortedX && std::isfinite(rp.x) && (g.count == 0 || rp.x >= g.lastX);
      g.lastX = rp.x;
      ++g.count;
      if (!g.visible) continue;
      if (!rp.empty()) g.line.add(map(rp.x, rp.y));
      else if (!rp.dropped) g.line.gap();
    }
    if (added[i].empty() || !g.visible) continue;
    g.line.finish();
    if (isAreaType(g.series->type)) closeAreaFills(g, transposed_);
  }
  return true;
}

double CartesianScene::seriesProgress(const SeriesGeom& g, qint64 now) const {
  if (!g.animate) return 1;
  return QEasingCurve(QEasingCurve::OutCubic)
      .valueForProgress(progress(now, g.start, g.series->animationDelay, g.series->animationDuration));
}

bool CartesianScene::animating(qint64 now) const {
  return std::any_of(series_.begin(), series_.end(),
                     [&](const SeriesGeom& g) { return g.visible && seriesProgress(g, now) < 1; });
}

void CartesianScene::paint(QPainter& p, qint64 now) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (chart_.backgroundColor) p.fillRect(bounds_, *chart_.backgroundColor);
  if (chart_.plotAreaBackgroundColor) p.fillRect(plot_, *chart_.plotAreaBackgroundColor);
  const AxisScale& hs = transposed_ ? ys_ : xs_;
  const AxisScale& vs = transposed_ ? xs_ : ys_;
  paintGrid(p, hs, true, plot_, theme_);
  paintGrid(p, vs, false, plot_, theme_);
  std::vector<const SeriesGeom*> labelled;
  const QColor markerFill = chart_.backgroundColor && chart_.backgroundColor->alpha() ? *chart_.backgroundColor : theme_.background;
  p.save();
  p.setClipRect(plot_.adjusted(-8, -8, 8, 8));
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    const double progress = seriesProgress(g, now);
    p.save();
    // Lines and markers may reach a little past the plot; filled shapes stay inside.
    if (isRectType(g.series->type) || isAreaType(g.series->type)) p.setClipRect(plot_);
    paintSeries(p, g, markerFill, progress, transposed_);
    p.restore();
    if (progress >= 1) labelled.push_back(&g);
  }
  p.restore();
  if (chart_.plotAreaBorderWidth > 0) {
    p.setPen(QPen(chart_.plotAreaBorderColor.value_or(theme_.axisLine), chart_.plotAreaBorderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot_);
  }
  paintAxis(p, hs, true, plot_, theme_);
  paintAxis(p, vs, false, plot_, theme_);
  paintDataLabels(p, labelled, transposed_, theme_.text, chart_.onDataLabelRender);
  frame_.paint(p, theme_, legendScroll);
  p.restore();
}

std::optional<PointRef> CartesianScene::hitPoint(QPointF position) const {
  for (auto g = series_.rbegin(); g != series_.rend(); ++g) {
    if (!g->visible) continue;
    const bool rect = isRectType(g->series->type);
    const double reach = qMax(12.0, qMax(g->series->marker.width, g->series->marker.height) / 2 + 2);
    std::optional<PointRef> best;
    double bestDistance = 0;
    if (!keepsPoints(*g->series)) {
      if (const auto found = nearestPoint(*g, position, reach)) best = PointRef{g->index, *found};
    }
    for (size_t i = 0; i < g->points.size(); ++i) {
      const PointGeom& pt = g->points[i];
      if (!pt.y) continue;
      if (rect) {
        if (g->rects[i].adjusted(-2, -2, 2, 2).contains(position)) return PointRef{g->index, int(i)};
        continue;
      }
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
  const PointReader reader(*g.series, chart_.primaryXAxis.kind, locale_, categories_);
  const PixelMap map{&xs_, &ys_, transposed_};
  const double along = transposed_ ? position.y() : position.x();
  const double a = xs_.fromPx(along - reach), b = xs_.fromPx(along + reach);
  const double low = qMin(a, b), high = qMax(a, b);
  int from = 0;
  if (g.sortedX) {
    int count = g.count;
    while (count > 0) {
      const int step = count / 2;
      if (reader.x(from + step) < low) from += step + 1, count -= step + 1;
      else count = step;
    }
  }
  std::optional<int> best;
  double bestDistance = 0;
  for (int i = from; i < g.count; ++i) {
    const ReadPoint rp = reader.read(i);
    if (g.sortedX && rp.x > high) break;
    if (rp.empty()) continue;
    const double d = QLineF(map(rp.x, rp.y), position).length();
    if (d <= reach && (!best || d < bestDistance)) best = i, bestDistance = d;
  }
  return best;
}

std::optional<TooltipContent> CartesianScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  if (ref.series < 0 || ref.series >= int(series_.size())) return std::nullopt;
  const SeriesGeom& g = series_[ref.series];
  if (!g.visible || !g.series->enableTooltip || ref.point < 0 || ref.point >= g.count) return std::nullopt;
  double x = 0, y = 0;
  QPointF pos;
  if (keepsPoints(*g.series)) {
    const PointGeom& pt = g.points[ref.point];
    if (!pt.y) return std::nullopt;
    x = pt.x, y = *pt.y, pos = pt.pos;
  } else {
    const ReadPoint rp = PointReader(*g.series, chart_.primaryXAxis.kind, locale_, categories_).read(ref.point);
    if (rp.empty()) return std::nullopt;
    x = rp.x, y = rp.y, pos = PixelMap{&xs_, &ys_, transposed_}(x, y);
  }
  const QHash<QString, QString> tokens{{"point.x", xs_.valueText(x, b.decimalPlaces)},
                                       {"point.y", format::decimals(y, b.decimalPlaces, locale_)},
                                       {"series.name", g.series->name}};
  TooltipContent c;
  c.args = {b.header.value_or(g.series->name), formatTooltip(b.format.value_or("point.x : point.y"), tokens),
            ref.series, ref.point, pos};
  c.anchor = pos;
  c.color = g.color;
  if (chart_.onTooltipRender) chart_.onTooltipRender(c.args);
  return c;
}

}  // namespace chart
