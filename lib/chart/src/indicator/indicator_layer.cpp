/*
 * Carries technical indicators from their source series to the screen. First read computes the
 * values and widens the value axes, then build turns the values into pixel shapes on the finished
 * scales, and paint draws those shapes. All three work on `shown_`, which holds one entry per
 * indicator in the chart's order. read starts that list afresh, and build adds histogram bars to
 * it, so each build needs a read before it. The entries point into the chart description, which
 * has to stay alive and unchanged meanwhile.
 */
#include "indicator/indicator_layer.h"

#include <QEasingCurve>
#include <cmath>

#include "axis/axis_scale.h"
#include "core/draw.h"
#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "view/scene.h"

namespace chart {
namespace {

// The legend's text for an indicator that has no name of its own.
QString shortName(IndicatorType t) {
  switch (t) {
    case IndicatorType::Sma: return QStringLiteral("SMA");
    case IndicatorType::Ema: return QStringLiteral("EMA");
    case IndicatorType::Tma: return QStringLiteral("TMA");
    case IndicatorType::Bollinger: return QStringLiteral("Bollinger");
    case IndicatorType::Rsi: return QStringLiteral("RSI");
    case IndicatorType::Stochastic: return QStringLiteral("Stochastic");
    case IndicatorType::Macd: return QStringLiteral("MACD");
    case IndicatorType::Momentum: return QStringLiteral("Momentum");
    case IndicatorType::Atr: return QStringLiteral("ATR");
    case IndicatorType::AccumulationDistribution: return QStringLiteral("A/D");
  }
  return {};
}

// A value line as runs of pixels, broken where a value is missing.
std::vector<QPolygonF> runsOf(const std::vector<double>& x, const std::vector<double>& v, const PixelMap& map) {
  // The reduction is told which way the x axis runs on screen. Indicators leave the lines they do
  // not use empty, and these add no points here.
  LineReduction line(!map.transposed);
  for (std::size_t i = 0; i < v.size() && i < x.size(); ++i) {
    if (std::isnan(v[i]) || std::isnan(x[i])) line.gap();
    else line.add(map(x[i], v[i]));
  }
  line.finish();
  return line.runs();
}

// The area between two lines, one polygon per stretch where both are defined.
std::vector<QPolygonF> bandOf(const std::vector<double>& x, const std::vector<double>& a, const std::vector<double>& b,
                              const PixelMap& map) {
  std::vector<QPolygonF> bands;
  QPolygonF top, bottom;
  // Goes out along the top and back along the bottom, so T0 T1 T2 and B0 B1 B2 become T0 T1 T2 B2
  // B1 B0. A stretch of a single point has no area and is dropped.
  const auto close = [&] {
    if (top.size() > 1) {
      for (auto it = bottom.crbegin(); it != bottom.crend(); ++it) top << *it;
      bands.push_back(top);
    }
    top.clear(), bottom.clear();
  };
  for (std::size_t i = 0; i < x.size() && i < a.size() && i < b.size(); ++i) {
    if (std::isnan(a[i]) || std::isnan(b[i]) || std::isnan(x[i])) {
      close();
      continue;
    }
    top << map(x[i], a[i]);
    bottom << map(x[i], b[i]);
  }
  // The last stretch has no gap after it to close it.
  close();
  return bands;
}

void stroke(QPainter& p, const std::vector<QPolygonF>& runs, const QColor& color, double width,
            const QList<qreal>& dashArray = {}) {
  // Qt draws a pen of width 0 as a one-pixel line, so a zero width must be stopped here to mean no
  // line.
  if (width <= 0 || runs.empty()) return;
  QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  if (!dashArray.isEmpty()) pen.setDashPattern(draw::dashes(dashArray, width));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  for (const QPolygonF& run : runs) p.drawPolyline(run);
}

}  // namespace

void IndicatorLayer::read(const CartesianChart& chart, const ReaderOf& readerOf, const AxisDataOf& axisDataOf,
                          const Runtime* runtime) {
  shown_.clear();
  for (std::size_t i = 0; i < chart.indicators.size(); ++i) {
    const TechnicalIndicator& ind = chart.indicators[i];
    // Added before anything can skip the rest, so entry i always belongs to indicator i. Legend
    // references and runtime keys rely on that.
    Shown& s = shown_.emplace_back();
    s.indicator = &ind;
    if (runtime) {
      const auto it = runtime->series.constFind(runtimeId(int(i)));
      // Without a runtime entry or a positive duration the indicator appears complete at once.
      if (it != runtime->series.constEnd()) s.start = it->firstShown, s.animate = ind.animationDuration > 0;
    }
    // The first series with the name wins. An empty name matches nothing, even a series that is
    // unnamed too.
    const auto source = std::find_if(chart.series.begin(), chart.series.end(), [&](const CartesianSeries& c) {
      return !ind.seriesName.isEmpty() && c.name == ind.seriesName;
    });
    // The entry stays with no points, which build skips.
    if (source == chart.series.end()) continue;
    const PointData& d = source->data;
    const PointReader reader = readerOf(*source);
    const int n = reader.count();
    const bool zero = source->emptyPointMode == EmptyPointMode::Zero;
    // Fills one entry per point, so all the inputs have equal length and can share an index. A
    // missing reader, a missing value and a non-finite value are treated alike: 0 when the source
    // shows empty points as zero, otherwise NaN.
    const auto values = [&](const std::function<std::optional<double>(int)>& f, std::vector<double>& out) {
      out.resize(std::size_t(n));
      for (int k = 0; k < n; ++k) {
        const std::optional<double> v = f ? f(k) : std::nullopt;
        out[std::size_t(k)] = v && std::isfinite(*v) ? *v : (zero ? 0 : qQNaN());
      }
    };
    IndicatorInput in;
    values(d.high, in.high);
    values(d.low, in.low);
    // Series without a close, such as plain lines, use their y value instead.
    values(d.close ? d.close : d.y, in.close);
    values(d.volume, in.volume);
    s.x.resize(std::size_t(n));
    for (int k = 0; k < n; ++k) s.x[std::size_t(k)] = reader.x(k);
    s.values = computeIndicator(ind, in);
    // A hidden indicator keeps its values but must not stretch the axis.
    if (!ind.visible) continue;
    AxisData& axis = axisDataOf(ind.yAxisName);
    const auto widen = [&](const std::vector<double>& line) {
      for (double v : line)
        if (std::isfinite(v)) axis.add(v);
    };
    widen(s.values.signal), widen(s.values.upper), widen(s.values.lower), widen(s.values.period);
    widen(s.values.macd), widen(s.values.histogram);
    // Histogram bars stand on zero, so the axis has to include it.
    if (!s.values.histogram.empty()) axis.add(0);
  }
}

std::vector<LegendItem> IndicatorLayer::legendItems(int firstRef) const {
  std::vector<LegendItem> items;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const TechnicalIndicator& ind = *shown_[i].indicator;
    if (!ind.visibleInLegend) continue;
    LegendItem item;
    item.text = ind.name.isEmpty() ? shortName(ind.type) : ind.name;
    item.color = ind.signalLineColor;
    item.type = SeriesType::Line;
    // Hidden indicators stay in the legend and are only marked.
    item.hidden = !ind.visible;
    // Counts from the position in the chart, not in the legend: with firstRef 3, the indicator at
    // index 2 gets 5 even if an earlier one is left out.
    item.ref = {firstRef + int(i), -1};
    items.push_back(item);
  }
  return items;
}

void IndicatorLayer::build(const AxisScale& xs, const ScaleOf& scaleOf, bool transposed, const QRectF& plot) {
  plot_ = plot;
  transposed_ = transposed;
  for (Shown& s : shown_) {
    const TechnicalIndicator& ind = *s.indicator;
    if (!ind.visible || s.x.empty()) continue;
    const AxisScale& ys = scaleOf(ind.yAxisName);
    // Holds only pointers to the scales, so it is used up within this pass of the loop.
    const PixelMap map{&xs, &ys, transposed};
    const IndicatorValues& v = s.values;
    s.signal = runsOf(s.x, v.signal, map);
    s.upper = runsOf(s.x, v.upper, map);
    s.lower = runsOf(s.x, v.lower, map);
    s.period = runsOf(s.x, v.period, map);
    if (ind.macdType != MacdType::Histogram) s.macd = runsOf(s.x, v.macd, map);
    if (ind.type == IndicatorType::Bollinger) s.band = bandOf(s.x, v.upper, v.lower, map);
    // Level lines span the x range of the source.
    double first = qInf(), last = -qInf();
    for (double x : s.x)
      if (std::isfinite(x)) first = qMin(first, x), last = qMax(last, x);
    const auto level = [&](double y) { return QLineF(map(first, y), map(last, y)); };
    if ((ind.type == IndicatorType::Rsi || ind.type == IndicatorType::Stochastic) && ind.showZones && first <= last) {
      // The upper level must come first, since paint picks the line style by position.
      s.levels = {level(ind.overBought), level(ind.overSold)};
      // Normalized because a swapped or inverted axis can put the second corner left of or above
      // the first.
      s.zone = QRectF(map(first, ind.overBought), map(last, ind.overSold)).normalized();
    }
    // Momentum is a percentage of an earlier close, so 100 marks no change.
    if (ind.type == IndicatorType::Momentum && first <= last) s.levels = {level(100)};
    if (ind.type == IndicatorType::Macd && ind.macdType != MacdType::Line) {
      // Bars a little narrower than the smallest step between points.
      double step = qInf();
      for (std::size_t k = 1; k < s.x.size(); ++k) {
        const double d = std::abs(xs.toPx(s.x[k]) - xs.toPx(s.x[k - 1]));
        // Points on the same pixel are ignored, as a step of zero would shrink all the bars.
        if (d > 0) step = qMin(step, d);
      }
      // A smallest step of 10 pixels gives bars 6 wide. They never get thinner than 1 pixel, and
      // with no step to measure, as for a single point, they are 4 wide.
      const double half = std::isfinite(step) ? qMax(0.5, step * 0.3) : 2;
      for (std::size_t k = 0; k < s.x.size(); ++k) {
        const double h = v.histogram[k];
        if (std::isnan(h)) continue;
        const QPointF top = map(s.x[k], h), base = map(s.x[k], 0);
        // On a transposed chart the value runs along x and the thickness along y.
        const QRectF bar = transposed ? QRectF(QPointF(base.x(), top.y() - half), QPointF(top.x(), top.y() + half))
                                      : QRectF(QPointF(top.x() - half, top.y()), QPointF(top.x() + half, base.y()));
        s.bars.emplace_back(bar.normalized(), h >= 0);
      }
    }
  }
}

double IndicatorLayer::progress(const Shown& s, qint64 now) const {
  // Entries that do not animate count as finished, which also keeps animating from asking for more
  // frames.
  if (!s.animate) return 1;
  const TechnicalIndicator& ind = *s.indicator;
  // The curve starts fast and slows down: a plain progress of 0.5 becomes 0.875. The namespace is
  // spelled out because this method's own name hides the free function.
  return QEasingCurve(QEasingCurve::OutCubic)
      .valueForProgress(chart::progress(now, s.start, ind.animationDelay, ind.animationDuration));
}

bool IndicatorLayer::animating(qint64 now) const {
  return std::any_of(shown_.begin(), shown_.end(),
                     [&](const Shown& s) { return s.indicator->visible && progress(s, now) < 1; });
}

void IndicatorLayer::paint(QPainter& p, qint64 now) const {
  for (const Shown& s : shown_) {
    const TechnicalIndicator& ind = *s.indicator;
    if (!ind.visible) continue;
    const double t = progress(s, now);
    if (t <= 0) continue;
    p.save();
    // Drawn in from the start of the x axis, as a line series first shows.
    const QRectF clip =
        transposed_ ? QRectF(plot_.left(), plot_.bottom() - plot_.height() * t, plot_.width(), plot_.height() * t)
                    : QRectF(plot_.left(), plot_.top(), plot_.width() * t, plot_.height());
    // The margin of 2 keeps strokes on the plot's edge from being cut in half. Intersecting
    // respects a clip the caller has already set.
    p.setClipRect(clip.adjusted(-2, -2, 2, 2), Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    // Filled shapes go first, so that the level lines and value lines stay visible on top.
    for (const QPolygonF& band : s.band) p.setBrush(ind.bandColor), p.drawPolygon(band);
    if (!s.zone.isNull()) p.fillRect(s.zone, ind.zoneColor);
    for (const auto& [bar, above] : s.bars)
      p.fillRect(bar, above ? ind.macdHistogramPositiveColor : ind.macdHistogramNegativeColor);
    // Momentum has a single level with the centre line's style; two levels mean overbought and
    // oversold.
    if (ind.type == IndicatorType::Momentum && !s.levels.empty()) {
      p.setPen(QPen(ind.centerLineColor, ind.centerLineWidth, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(s.levels.front());
    } else if (s.levels.size() == 2) {
      if (ind.upperLineWidth > 0)
        p.setPen(QPen(ind.upperLineColor, ind.upperLineWidth, Qt::SolidLine, Qt::FlatCap)), p.drawLine(s.levels[0]);
      if (ind.lowerLineWidth > 0)
        p.setPen(QPen(ind.lowerLineColor, ind.lowerLineWidth, Qt::SolidLine, Qt::FlatCap)), p.drawLine(s.levels[1]);
    }
    // Lines the indicator's type does not have are empty, and stroke returns at once for them.
    stroke(p, s.upper, ind.upperLineColor, ind.upperLineWidth);
    stroke(p, s.lower, ind.lowerLineColor, ind.lowerLineWidth);
    stroke(p, s.macd, ind.macdLineColor, ind.macdLineWidth);
    stroke(p, s.period, ind.periodLineColor, ind.periodLineWidth);
    // MACD's type Histogram draws the bars alone.
    if (!(ind.type == IndicatorType::Macd && ind.macdType == MacdType::Histogram))
      stroke(p, s.signal, ind.signalLineColor, ind.signalLineWidth, ind.dashArray);
    p.restore();
  }
}

}  // namespace chart
