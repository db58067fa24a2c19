// Hit tests and point tooltips of a cartesian scene, answered from its geometry or, for series that
// keep no points, from their data.
#include "view/cartesian_hit_tester.h"

#include <QImage>
#include <QPainter>
#include <chart/format/format.h>

#include <cmath>

#include "interaction/tooltip_painter.h"
#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "series/stack_feed.h"
#include "trendline/trendline_layer.h"
#include "view/cartesian_scene.h"
#include "view/point_stream.h"

namespace chart {

CartesianHitTester::CartesianHitTester(const CartesianScene& scene)
    : scene_(scene),
      chart_(scene.chart_),
      theme_(scene.theme_),
      locale_(scene.locale_),
      transposed_(scene.transposed_),
      plot_(scene.plot_),
      xs_(scene.xs_),
      ys_(scene.ys_),
      extraScales_(scene.extraScales_),
      series_(scene.series_),
      stacks_(scene.stacks_),
      trendlines_(scene.trendlines_) {}

// Series are tried from last to first, and the first one that yields a hit ends the search. A
// later series therefore wins even where an earlier one has a point closer to the position.
std::optional<PointRef> CartesianHitTester::hitPoint(QPointF position) const {
  for (auto g = series_.rbegin(); g != series_.rend(); ++g) {
    if (!g->visible) continue;
    const bool rect = isRectType(g->series->type);
    // Half the marker's larger side plus 2 pixels, but at least 12: a marker 30 wide reaches 17
    // pixels, one 8 wide would reach 6 and gets 12.
    const double reach = qMax(12.0, qMax(g->series->marker.width, g->series->marker.height) / 2 + 2);
    // Marks merged while reading leave nothing to test per point, so hitMark rebuilds their shapes
    // from the data. A miss moves on to the next series.
    if (g->mergedWhileRead) {
      if (const auto found = hitMark(*g, position, reach)) return PointRef{g->index, *found};
      continue;
    }
    std::optional<PointRef> best;
    double bestDistance = 0;
    // The rectangles of a stacked series are worked out by its feed, from the readers of the whole
    // stack. Its answer is final for this series, so a miss skips the loop over points below.
    if (rect && g->stackFeed >= 0) {
      const StackFeed& feed = stacks_[std::size_t(g->stackFeed)];
      const PixelMap map{&xs_, &scene_.ysOf(*g), transposed_};
      if (const auto k = feed.hitRect(scene_.readersOf(feed), *g, map, position)) return PointRef{g->index, *k};
      continue;
    }
    // The nearest point found here is returned after the loop. Since bestDistance stays 0, nothing
    // in the loop could replace it.
    if (!keepsPoints(*g)) {
      if (const auto found = nearestPoint(*g, position, reach)) best = PointRef{g->index, *found};
    }
    for (size_t i = 0; i < g->points.size(); ++i) {
      const PointGeom& pt = g->points[i];
      if (!pt.y) continue;
      if (rect) {
        // The 2 pixel margin keeps a bar of almost no height within reach. The first rectangle
        // that contains the position wins, without comparing distances.
        if (g->rects[i].adjusted(-2, -2, 2, 2).contains(position)) return PointRef{g->index, int(i)};
        continue;
      }
      // Candle bodies, boxes and bubbles: their area; hilo and error bars: their lines' bounds.
      QRectF area = i < g->rects.size() ? g->rects[i] : QRectF();
      // normalized() puts the corners in order, so that the margin below grows the area whichever
      // way the line runs. A vertical line has zero width but is not null, and the margin gives it
      // a target 8 pixels wide.
      if (area.isNull() && i < g->marks.size()) area = QRectF(g->marks[i].a.p1(), g->marks[i].a.p2()).normalized();
      if (!area.isNull() && area.adjusted(-4, -4, 4, 4).contains(position)) return PointRef{g->index, int(i)};
      // Reached only when no area contained the position, so an area hit beats a nearer centre. At
      // equal distances the earlier point stays.
      const double d = QLineF(pt.pos, position).length();
      if (d <= reach && (!best || d < bestDistance)) best = PointRef{g->index, int(i)}, bestDistance = d;
    }
    if (best) return best;
  }
  return std::nullopt;
}

// Nearest point within `reach` of a line that keeps no points, read from the data: where x
// is sorted only the points within reach along x are read, found by halving.
std::optional<int> CartesianHitTester::nearestPoint(const SeriesGeom& g, QPointF position, double reach) const {
  const PointReader reader = scene_.readerOf(*g.series);
  const double along = transposed_ ? position.y() : position.x();
  // The two ends can come out in either order, depending on which way the axis runs in pixels,
  // hence the minimum and maximum taken next.
  const double a = xs_.fromPx(along - reach), b = xs_.fromPx(along + reach);
  const double low = qMin(a, b), high = qMax(a, b);
  // Unsorted x gives no place to start or stop, so every point is read from 0.
  const int from = g.sortedX ? reader.lowerBound(low) : 0;
  std::optional<int> best;
  double bestDistance = 0;
  for (int i = from; i < g.count; ++i) {
    const ReadPoint rp = reader.read(i);
    // Stopping early is right only for sorted x, where each later point lies further away still.
    if (g.sortedX && rp.x > high) break;
    // Out of reach along x: a stacked point's top need not be found.
    if (rp.empty() || std::abs(xs_.toPx(rp.x) - along) > reach) continue;
    const std::optional<QPointF> px = scene_.pointPx(g, i, rp);
    if (!px) continue;
    const double d = QLineF(*px, position).length();
    if (d <= reach && (!best || d < bestDistance)) best = i, bestDistance = d;
  }
  return best;
}

// Where x is sorted only the points whose slot reaches the position are read, found by halving.
std::optional<int> CartesianHitTester::hitMark(const SeriesGeom& g, QPointF position, double reach) const {
  const PointReader reader = scene_.readerOf(*g.series);
  const PixelMap map{&xs_, &scene_.ysOf(g), transposed_};
  int from = 0, to = g.count;
  if (g.sortedX) {
    const double along = transposed_ ? position.y() : position.x(), margin = qMax(reach, 4.0);
    // At least 4 pixels, to match the margin added around a mark's area below. With less, a mark
    // whose area holds the position could be left out of the range.
    const double a = xs_.fromPx(along - margin), b = xs_.fromPx(along + margin);
    // A mark stands within its slot's width about its x.
    const double half = isFinancialType(g.series->type) ? g.place.slot * g.series->width / 2 : 0;
    // With a slot of 1 and a width of 0.8, half is 0.4: a candle at x = 3 is still read for a
    // position at 3.35. The slot comes from g.place, which is set when the geometry is built, so
    // that has to happen first.
    from = reader.lowerBound(qMin(a, b) - half);
    to = reader.upperBound(qMax(a, b) + half);
  }
  std::optional<int> contained, best;
  double bestDistance = 0;
  eachPoint(reader, *g.series, from, to, nullptr, [&](int k, PointGeom pt) {
    // The callback has no way to end the reading, so once a mark contains the position the
    // remaining points are passed over here.
    if (contained || !pt.y) return;
    // No previous close is tracked, unlike when the marks are merged: only the body, the first
    // line and the position of the shape are used.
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

std::optional<TooltipContent> CartesianHitTester::tooltip(PointRef ref, const TooltipBehavior& b) const {
  return pointTooltip(ref, b.header, b.format, b.decimalPlaces);
}

// Returns nothing for a reference out of range, a hidden series, one with tooltips off or a point
// without a value. The values come from one of three places: rebuilt from the data for merged
// marks, taken from the kept points, or read singly for a line that keeps none.
std::optional<TooltipContent> CartesianHitTester::pointTooltip(PointRef ref, const std::optional<QString>& header,
                                                               const std::optional<QString>& format,
                                                               int decimals) const {
  if (ref.series < 0 || ref.series >= int(series_.size())) return std::nullopt;
  const SeriesGeom& g = series_[ref.series];
  if (!g.visible || !g.series->enableTooltip || ref.point < 0 || ref.point >= g.count) return std::nullopt;
  double x = 0, y = 0;
  QPointF pos;
  bool filled = false;  // an empty point drawn as zero
  const PointGeom* pt = nullptr;
  PointGeom read;
  if (g.mergedWhileRead) {
    read = pointAt(g, scene_.readerOf(*g.series), ref.point);
    if (!read.y) return std::nullopt;
    // The tooltip is anchored at the mark's position, which is worked out here through the same
    // map that hitMark uses.
    read.pos = markShape(g, read, PixelMap{&xs_, &scene_.ysOf(g), transposed_}, std::nullopt).pos;
    pt = &read;
    x = pt->x, y = *pt->y, pos = pt->pos;
  } else if (keepsPoints(g)) {
    pt = &g.points[ref.point];
    if (!pt->y) return std::nullopt;
    x = pt->x, y = *pt->y, pos = pt->pos;
  } else {
    // pt stays null on this path, so the size, high, low, open and close tokens are not offered
    // for such a series.
    const ReadPoint rp = scene_.readerOf(*g.series).read(ref.point);
    const std::optional<QPointF> px = scene_.pointPx(g, ref.point, rp);
    if (!px) return std::nullopt;
    x = rp.x, y = rp.y, pos = *px;
    filled = rp.filled;
  }
  const format::Decimals number(decimals, locale_);
  QHash<QString, QString> tokens{
      {"point.x", xs_.valueText(x, decimals)}, {"point.y", number(y)}, {"series.name", g.series->name}};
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
    // A histogram shows its interval in place of x: low 10 and high 20 give "10 - 20". The
    // replaced token also goes into the arguments below.
    if (t == SeriesType::Histogram) tokens["point.x"] = number(pt->low) + " - " + number(pt->high);
    // The statistics are written straight into the fallback text and have no tokens, so a format
    // given by the caller replaces them all. Without a box for the point, the plain x and y text
    // remains.
    if (t == SeriesType::BoxAndWhisker && std::size_t(ref.point) < g.boxes.size()) {
      const stats::Box& bx = g.boxes[std::size_t(ref.point)];
      fallback = "point.x\nMaximum : " + number(bx.maximum) + "\nMinimum : " + number(bx.minimum) +
                 "\nMedian : " + number(bx.median) + "\nMean : " + number(bx.mean) +
                 "\nLQ : " + number(bx.lowerQuartile) + "\nHQ : " + number(bx.upperQuartile);
    }
  }
  TooltipContent c;
  c.args = {header.value_or(g.series->name),
            formatTooltip(format.value_or(fallback), tokens),
            ref.series,
            ref.point,
            pos,
            tokens.value("point.x"),
            y};
  c.anchor = pos;
  // A point's own colour comes first. The empty point colour applies only to a filled point of a
  // stacked series that keeps no points; everything else takes the series colour.
  c.color = pt && pt->color ? *pt->color : !pt && filled && g.stackFeed >= 0 ? g.series->emptyPointColor : g.color;
  if (chart_.onTooltipRender) chart_.onTooltipRender(c.args);
  return c;
}

std::optional<TooltipContent> CartesianHitTester::trendlineTooltip(QPointF position, const TooltipBehavior& b) const {
  std::optional<TooltipContent> c = trendlines_.tooltip(position, xs_, transposed_, b.decimalPlaces, locale_);
  if (c && chart_.onTooltipRender) chart_.onTooltipRender(c->args);
  return c;
}

// Label boxes are not stored, so each query lays the labels out again with the painting routine
// and collects where they landed. Returning early when no visible series has labels saves that
// work.
std::optional<DataLabelTapArgs> CartesianHitTester::hitDataLabel(QPointF position) const {
  std::vector<const SeriesGeom*> labelled;
  for (const SeriesGeom& g : series_)
    if (g.visible && g.series->dataLabel.visible) labelled.push_back(&g);
  if (labelled.empty()) return std::nullopt;
  // Placing measures the texts; nothing is drawn on this image.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scratch);
  std::vector<PlacedDataLabel> placed;
  paintDataLabels(p, labelled, transposed_, theme_.text, plot_, chart_.onDataLabelRender, &placed);
  // The last drawn is on top.
  for (auto l = placed.rbegin(); l != placed.rend(); ++l)
    if (l->box.contains(position)) return DataLabelTapArgs{l->seriesIndex, l->pointIndex, l->text, position};
  return std::nullopt;
}

std::optional<AxisLabelTapArgs> CartesianHitTester::hitAxisLabel(QPointF position) const {
  // The name is passed in because the two primary axes are reported under fixed names, the extra
  // ones under their own. Labels hidden by the layout cannot be hit.
  const auto find = [&](const AxisScale& s, const QString& name) -> std::optional<AxisLabelTapArgs> {
    if (!s.axis().visible) return std::nullopt;
    for (const AxisLabel& l : s.labels())
      if (l.shown && l.rect.contains(position)) return AxisLabelTapArgs{name, l.text, l.value};
    return std::nullopt;
  };
  // Where label rectangles of several axes hold the position, the x axis comes first, then the y
  // axis, then the extra axes in their order.
  if (auto hit = find(xs_, QStringLiteral("primaryXAxis"))) return hit;
  if (auto hit = find(ys_, QStringLiteral("primaryYAxis"))) return hit;
  for (const AxisScale& s : extraScales_)
    if (auto hit = find(s, s.axis().name)) return hit;
  return std::nullopt;
}

}  // namespace chart
