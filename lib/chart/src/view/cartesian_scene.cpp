#include "view/cartesian_scene.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <chart/format/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/draw.h"
#include "interaction/tooltip_painter.h"

namespace chart {
namespace {

constexpr double kLabelGap = 4;

QString categoryText(const XValue& x, const QLocale& locale) {
  if (const auto* s = std::get_if<QString>(&x)) return *s;
  if (const auto* d = std::get_if<double>(&x)) return locale.toString(*d);
  if (const auto* t = std::get_if<QDateTime>(&x)) return locale.toString(t->date(), QLocale::ShortFormat);
  return {};
}

double numericX(const XValue& x, int index) {
  if (const auto* d = std::get_if<double>(&x)) return *d;
  if (const auto* t = std::get_if<QDateTime>(&x)) return double(t->toMSecsSinceEpoch());
  return index;
}

// The room an axis takes beside the plot: ticks, labels and title.
double axisExtent(const AxisScale& s, bool horizontal) {
  const Axis& a = s.axis();
  if (!a.visible) return 0;
  const QFont font = draw::font(a.labelStyle, 12);
  double labels = 0;
  if (a.labelPosition == LabelPosition::Outside) {
    for (const AxisLabel& l : s.labels()) {
      const QSizeF size = draw::textSize(font, l.text);
      labels = qMax(labels, horizontal ? size.height() : size.width());
    }
    if (labels > 0) labels += kLabelGap;
  }
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  const double title = a.title.text.isEmpty() ? 0 : draw::textSize(draw::font(a.title.textStyle, 14), a.title.text).height() + 5;
  return ticks + labels + title;
}

// Label rectangles along the axis; labels that would overlap an earlier one are hidden.
void placeLabels(AxisScale& s, bool horizontal, double edge, bool opposed) {
  const Axis& a = s.axis();
  const QFont font = draw::font(a.labelStyle, 12);
  const double ticks = a.tickPosition == TickPosition::Outside ? a.majorTickLines.size : 0;
  // Away from the plot: down for a bottom axis, left for a left axis.
  const double outward = (horizontal ? !opposed : opposed) ? 1 : -1;
  // Outside labels stand past the ticks; inside labels just within the plot.
  const double dir = a.labelPosition == LabelPosition::Inside ? -outward : outward;
  const double gap = a.labelPosition == LabelPosition::Inside ? kLabelGap : ticks + kLabelGap;
  QRectF last;
  for (AxisLabel& l : s.labels()) {
    const QSizeF size = draw::textSize(font, l.text);
    const double at = s.toPx(l.value);
    const double extent = horizontal ? size.height() : size.width();
    const double near = edge + dir * gap, far = near + dir * extent;
    const double from = qMin(near, far);
    l.rect = horizontal ? QRectF(at - size.width() / 2, from, size.width(), size.height())
                        : QRectF(from, at - size.height() / 2, size.width(), size.height());
    l.shown = !(a.hideOverlappingLabels && !last.isNull() && last.intersects(l.rect));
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
  for (const AxisLabel& l : s.labels())
    if (l.shown) p.drawText(l.rect, Qt::AlignCenter, l.text);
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
  AxisData xd, yd;
  readSeries(runtime, xd, yd);
  std::vector<LegendItem> items;
  for (const SeriesGeom& g : series_) {
    const CartesianSeries& s = *g.series;
    if (!s.visibleInLegend) continue;
    items.push_back({s.name.isEmpty() ? QString("Series %1").arg(g.index) : s.name, g.color, s.type, s.legendIcon,
                     s.marker, !g.visible, {g.index, -1}});
  }
  frame_.place(bounds, chart.margin, chart.title, chart.legend, std::move(items), LegendPosition::Bottom);
  layoutAxes(xd, yd);
  buildGeometry();
}

void CartesianScene::readSeries(const Runtime* runtime, AxisData& xd, AxisData& yd) {
  const Axis& ax = chart_.primaryXAxis;
  QHash<QString, int> categories;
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
    const int n = s.data.size();
    g.points.reserve(n);
    for (int k = 0; k < n; ++k) {
      PointGeom pt;
      const XValue x = s.data.x ? s.data.x(k) : XValue(double(k));
      if (ax.kind == AxisKind::Category) {
        const QString text = categoryText(x, locale_);
        auto it = categories.constFind(text);
        if (it == categories.constEnd()) {
          it = categories.insert(text, int(xd.categories.size()));
          xd.categories << text;
        }
        pt.x = *it;
      } else {
        pt.x = numericX(x, k);
      }
      pt.y = s.data.y ? s.data.y(k) : std::nullopt;
      if (!std::isfinite(pt.x) || (pt.y && !std::isfinite(*pt.y))) pt.y.reset();
      pt.dropped = !pt.y && s.emptyPointMode == EmptyPointMode::Drop;
      if (!pt.y && s.emptyPointMode == EmptyPointMode::Zero) pt.y = 0.0;
      pt.top = pt.y.value_or(0);
      if (s.dataLabel.visible) {
        const auto label = s.data.label ? s.data.label(k) : std::nullopt;
        g.labels.resize(size_t(k) + 1);
        g.labels[size_t(k)] = label ? *label : pt.y ? format::decimals(*pt.y, 3, locale_) : QString();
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
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  std::vector<double> rectXs;
  for (const SeriesGeom& g : series_) {
    if (anyVisible && !g.visible) continue;
    const SeriesType t = g.series->type;
    for (const PointGeom& pt : g.points) {
      if (!pt.y) continue;
      xd.add(pt.x);
      yd.add(pt.top);
      if (isRectType(t) || isAreaType(t)) yd.add(pt.base);
      if (isRectType(t)) rectXs.push_back(pt.x);
    }
  }
  if (!rectXs.empty() && ax.kind != AxisKind::Category) {
    std::sort(rectXs.begin(), rectXs.end());
    double slot = 0;
    for (size_t i = 1; i < rectXs.size(); ++i) {
      const double d = rectXs[i] - rectXs[i - 1];
      if (d > 0 && (slot == 0 || d < slot)) slot = d;
    }
    xd.slot = slot_ = slot > 0 ? slot : (ax.kind == AxisKind::DateTime ? 86400000.0 : 1.0);
  }
}

void CartesianScene::layoutAxes(const AxisData& xd, const AxisData& yd) {
  const QRectF area = frame_.area();
  // Horizontal and vertical scales; a transposed chart runs x vertically.
  AxisScale& hs = transposed_ ? ys_ : xs_;
  AxisScale& vs = transposed_ ? xs_ : ys_;
  QRectF plot = area;
  for (int pass = 0; pass < 2; ++pass) {
    xs_.build(chart_.primaryXAxis, xd, transposed_ ? plot.height() : plot.width(), false, locale_);
    ys_.build(chart_.primaryYAxis, yd, transposed_ ? plot.width() : plot.height(), true, locale_);
    plot = area;
    const double h = axisExtent(hs, true), v = axisExtent(vs, false);
    if (hs.axis().opposedPosition) plot.setTop(plot.top() + h);
    else plot.setBottom(plot.bottom() - h);
    if (vs.axis().opposedPosition) plot.setRight(plot.right() - v);
    else plot.setLeft(plot.left() + v);
    if (plot.width() < 1) plot.setWidth(1);
    if (plot.height() < 1) plot.setHeight(1);
  }
  plot_ = plot;
  hs.setPixels(plot.left(), plot.right());
  vs.setPixels(plot.bottom(), plot.top());
  placeLabels(hs, true, hs.axis().opposedPosition ? plot.top() : plot.bottom(), hs.axis().opposedPosition);
  placeLabels(vs, false, vs.axis().opposedPosition ? plot.right() : plot.left(), vs.axis().opposedPosition);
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
  for (SeriesGeom& g : series_) {
    if (!g.visible) continue;
    const SeriesType t = g.series->type;
    const QPointF base = map(0, baseline);
    g.basePx = transposed_ ? base.x() : base.y();
    if (!isStackedType(t))
      for (PointGeom& pt : g.points) pt.base = baseline;
    if (isRectType(t)) {
      const QString pos = isStackedType(t) ? "stack:" + g.series->groupName : QString::number(g.index);
      buildRectGeometry(g, map, {slot, int(positions.indexOf(pos)), int(positions.size())});
    } else {
      buildLineGeometry(g, map, plot_);
    }
  }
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
  std::optional<PointRef> best;
  double bestDistance = 0;
  for (auto g = series_.rbegin(); g != series_.rend(); ++g) {
    if (!g->visible) continue;
    const bool rect = isRectType(g->series->type);
    const double reach = qMax(12.0, qMax(g->series->marker.width, g->series->marker.height) / 2 + 2);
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
  return best;
}

std::optional<TooltipContent> CartesianScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  if (ref.series < 0 || ref.series >= int(series_.size())) return std::nullopt;
  const SeriesGeom& g = series_[ref.series];
  if (!g.visible || !g.series->enableTooltip || ref.point < 0 || ref.point >= int(g.points.size())) return std::nullopt;
  const PointGeom& pt = g.points[ref.point];
  if (!pt.y) return std::nullopt;
  const QHash<QString, QString> tokens{{"point.x", xs_.valueText(pt.x, b.decimalPlaces)},
                                       {"point.y", format::decimals(*pt.y, b.decimalPlaces, locale_)},
                                       {"series.name", g.series->name}};
  TooltipContent c;
  c.args = {b.header.value_or(g.series->name), formatTooltip(b.format.value_or("point.x : point.y"), tokens),
            ref.series, ref.point, pt.pos};
  c.anchor = pt.pos;
  c.color = g.color;
  if (chart_.onTooltipRender) chart_.onTooltipRender(c.args);
  return c;
}

}  // namespace chart
