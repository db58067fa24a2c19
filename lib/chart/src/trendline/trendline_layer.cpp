/*
 * Fits straight lines to series points, places them in pixels, and then draws them, finds them
 * under a pointer and reports their fits. All steps share lines_: fit() appends to it in axis
 * units, and place() must run after it, before paint() or tooltip() reads the pixel lines. Each
 * entry points into its series' trendline list, which has to stay in place for as long as the
 * entries are used.
 */
#include "trendline/trendline_layer.h"

#include <QPainter>
#include <chart/format/format.h>
#include <cmath>

#include "axis/axis_scale.h"
#include "core/draw.h"
#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "view/scene.h"

namespace chart {
namespace {

constexpr int kTrendReadBlock = 4096;
// How near a tap must come to a trendline for its tooltip, past half its width.
constexpr double kTrendReach = 6;

QString trendlineName(const Trendline& t) { return t.name.isEmpty() ? QStringLiteral("Linear") : t.name; }

}  // namespace

// Reads the points in blocks, so only the fit's own x and y lists grow with the series. One
// least-squares fit serves every trendline of the series; they differ in their forecasts and
// looks.
void TrendlineLayer::fit(const SeriesGeom& g, const PointReader& reader, bool byPosition, AxisData& xd, AxisData& yd) {
  const CartesianSeries& s = *g.series;
  std::vector<double> fitXs, ys;
  double firstX = 0, lastX = 0, firstFitX = 0, lastFitX = 0;
  bool any = false;
  std::vector<ReadPoint> block(std::size_t(qMin(g.count, kTrendReadBlock)));
  for (int from = 0; from < g.count; from += kTrendReadBlock) {
    const int count = qMin(kTrendReadBlock, g.count - from);
    reader.readBlock(from, count, block.data());
    for (int k = 0; k < count; ++k) {
      const ReadPoint& rp = block[std::size_t(k)];
      if (rp.empty() || !std::isfinite(rp.x)) continue;
      // Skipped points still use up their position, so the numbers stay in step with the category
      // slots.
      const double fx = byPosition ? from + k + 1 : rp.x;
      fitXs.push_back(fx);
      ys.push_back(rp.y);
      // The line runs over the x range the points cover.
      if (!any || fx < firstFitX) firstFitX = fx, firstX = rp.x;
      // The axis x is kept along with the fit x that set the limit, so points may come in any
      // order.
      if (!any || fx > lastFitX) lastFitX = fx, lastX = rp.x;
      any = true;
    }
  }
  const std::optional<LinearFit> f = LinearFit::of(fitXs, ys);
  if (!f) return;
  for (std::size_t i = 0; i < s.trendlines.size(); ++i) {
    const Trendline& t = s.trendlines[i];
    TrendlineGeom geom;
    geom.series = g.index;
    geom.index = int(i);
    geom.trendline = &t;
    geom.fit = *f;
    geom.byPosition = byPosition;
    // Forecasts shift both kinds of x equally: with axis x 0 to 4, positions 1 to 5 and a forward
    // forecast of 2, the line ends at axis x 6 and fit x 7.
    geom.fromFitX = firstFitX - t.backwardForecast;
    geom.toFitX = lastFitX + t.forwardForecast;
    geom.fromX = firstX - t.backwardForecast;
    geom.toX = lastX + t.forwardForecast;
    // Hidden lines do not widen the axes but are still stored, so reports() covers them too.
    if (t.isVisible) {
      xd.add(geom.fromX), xd.add(geom.toX);
      // A straight line has its extreme values at its ends, so two values are enough for the
      // range.
      yd.add(geom.y(geom.fromFitX)), yd.add(geom.y(geom.toFitX));
    }
    lines_.push_back(geom);
  }
}

void TrendlineLayer::place(const std::function<PixelMap(int)>& mapOf) {
  for (TrendlineGeom& geom : lines_) {
    // The map is asked for per series, since lines of different series may need different ones.
    const PixelMap map = mapOf(geom.series);
    geom.line = QLineF(map(geom.fromX, geom.y(geom.fromFitX)), map(geom.toX, geom.y(geom.toFitX)));
  }
}

void TrendlineLayer::paint(QPainter& p) const {
  for (const TrendlineGeom& geom : lines_) {
    const Trendline& t = *geom.trendline;
    if (!t.isVisible || t.width <= 0) continue;
    QPen pen(t.color, t.width, Qt::SolidLine, Qt::FlatCap);
    if (!t.dashArray.isEmpty()) pen.setDashPattern(draw::dashes(t.dashArray, t.width));
    // Saving and restoring the painter keeps one line's opacity and pen from reaching the next.
    p.save();
    p.setOpacity(t.opacity);
    p.setPen(pen);
    p.drawLine(geom.line);
    p.restore();
  }
}

std::optional<TooltipContent> TrendlineLayer::tooltip(QPointF position, const AxisScale& xs, bool transposed,
                                                      int decimals, const QLocale& locale) const {
  const TrendlineGeom* best = nullptr;
  double bestDistance = 0;
  for (const TrendlineGeom& geom : lines_) {
    const Trendline& t = *geom.trendline;
    if (!t.isVisible || !t.enableTooltip) continue;
    // Distance to the segment, not to the endless line.
    const QPointF a = geom.line.p1(), b = geom.line.p2(), d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    // The nearest place as a fraction of the segment, held within its ends. On a line from (0, 0)
    // to (100, 0), a tap at (120, 5) gives 1.2, cut to 1, so the distance is taken from the end
    // point. A segment of no length uses its start.
    const double along = length2 > 0 ? qBound(0.0, QPointF::dotProduct(position - a, d) / length2, 1.0) : 0;
    const double distance = QLineF(a + d * along, position).length();
    // A line of width 2 is hit within 7 pixels; at equal distance the earlier line stays chosen.
    if (distance <= t.width / 2 + kTrendReach && (!best || distance < bestDistance))
      best = &geom, bestDistance = distance;
  }
  if (!best) return std::nullopt;
  const TrendlineGeom& geom = *best;
  const double low = qMin(geom.fromX, geom.toX), high = qMax(geom.fromX, geom.toX);
  double x = qBound(low, xs.fromPx(transposed ? position.y() : position.x()), high);
  // A category axis names whole slots only.
  if (geom.byPosition) x = qBound(low, std::round(x), high);
  const double span = geom.toX - geom.fromX;
  // Carries the axis x over to the x the fit was made with, in proportion along the line: axis 0
  // to 4 against positions 1 to 5 turns x 3 into 4.
  const double fitX =
      span != 0 ? geom.fromFitX + (x - geom.fromX) / span * (geom.toFitX - geom.fromFitX) : geom.fromFitX;
  const double y = geom.y(fitX);
  const double t = span != 0 ? (x - geom.fromX) / span : 0;
  TooltipContent c;
  // The anchor lies on the line at the x being named, not at the tap itself.
  c.anchor = geom.line.pointAt(t);
  c.color = geom.trendline->color;
  const QString xText = xs.valueText(x, decimals);
  c.args = {trendlineName(*geom.trendline),
            xText + QStringLiteral(" : ") + format::decimals(y, decimals, locale),
            geom.series,
            -1,
            c.anchor,
            xText,
            y};
  return c;
}

std::vector<TrendlineReport> TrendlineLayer::reports() const {
  std::vector<TrendlineReport> out;
  // Callbacks are collected with their values and not called here; lines without one are left out.
  for (const TrendlineGeom& geom : lines_)
    if (geom.trendline->onRenderDetailsUpdate)
      out.push_back({geom.trendline->onRenderDetailsUpdate,
                     {{geom.fit.slope}, geom.fit.intercept, geom.fit.rSquared, geom.series, geom.index}});
  return out;
}

}  // namespace chart
