#include "view/cartesian_geometry_builder.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "core/draw.h"
#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "series/stack_feed.h"
#include "trendline/trendline_layer.h"
#include "view/cartesian_scene.h"
#include "view/point_stream.h"

namespace chart {
CartesianGeometryBuilder::CartesianGeometryBuilder(CartesianScene& scene)
    : scene_(scene),
      chart_(scene.chart_),
      transposed_(scene.transposed_),
      slot_(scene.slot_),
      plot_(scene.plot_),
      xs_(scene.xs_),
      ys_(scene.ys_),
      series_(scene.series_),
      stacks_(scene.stacks_),
      trendlines_(scene.trendlines_) {}

void CartesianGeometryBuilder::mergeMarksWhileReading(SeriesGeom& g, const PixelMap& map) const {
  g.merged.clear();
  MarkMerger merger{g.merged, transposed_};
  std::optional<double> previousClose;
  eachPoint(scene_.readerOf(*g.series), *g.series, 0, g.count, nullptr, [&](int, const PointGeom& pt) {
    if (!pt.y) return;
    const MarkShape shape = markShape(g, pt, map, previousClose);
    merger.add(markExtent(shape.body, shape.mark), shape.mark.color);
    previousClose = pt.close;
  });
}

void CartesianGeometryBuilder::buildGeometry() {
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
    return sideBySide ? RectSlot{slot, int(positions.indexOf(positionOf(g))), int(positions.size())}
                      : RectSlot{slot, 0, 1};
  };
  for (StackFeed& feed : stacks_) {
    std::vector<PixelMap> maps;
    std::vector<RectSlot> places;
    for (int i : feed.members()) {
      const SeriesGeom& g = series_[std::size_t(i)];
      maps.push_back(PixelMap{&xs_, &scene_.ysOf(g), transposed_});
      places.push_back(placeOf(g));
    }
    feed.build(scene_.readersOf(feed), series_, maps, std::move(places));
  }
  for (SeriesGeom& g : series_)
    if (g.visible) buildSeries(g, crossing, placeOf(g), minSize, maxSize);
  trendlines_.place([this](int i) { return PixelMap{&xs_, &scene_.ysOf(series_[std::size_t(i)]), transposed_}; });
}

void CartesianGeometryBuilder::buildSeries(SeriesGeom& g, double crossing, const RectSlot& place, double minSize,
                                           double maxSize) {
  const SeriesType t = g.series->type;
  g.markerRender = &chart_.onMarkerRender;
  if (g.series->onCreateRenderer) g.renderer = g.series->onCreateRenderer();
  // A series of an extra axis is drawn against that axis.
  const AxisScale& ys = scene_.ysOf(g);
  const PixelMap map{&xs_, &ys, transposed_};
  const double baseline = &ys == &ys_ ? crossing : qBound(ys.min(), 0.0, ys.max());
  const QPointF base = map(0, baseline);
  g.basePx = transposed_ ? base.x() : base.y();
  if (g.series->onCreateShader) g.shader = g.series->onCreateShader(plot_);
  const bool ownBase = isStackedType(t) || isRangeType(t) || isFinancialType(t) || t == SeriesType::BoxAndWhisker ||
                       t == SeriesType::Waterfall;
  if (!ownBase)
    for (PointGeom& pt : g.points) pt.base = baseline;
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
    buildLine(g, map);
  }
  if (g.stackFeed < 0) mergeMarks(g, (transposed_ ? plot_.height() : plot_.width()), transposed_);
  // Marks move only where they moved, and only for charts small enough to copy per frame.
  if (g.morphStart >= 0) {
    std::vector<QPointF> positions;
    for (const PointGeom& pt : g.points) positions.push_back(pt.pos);
    const bool same =
        g.fromRects == g.rects && g.fromPos == positions && g.fromFills == g.fills && g.fromRuns == g.line.runs();
    // A spline's curve is drawn where it now is: its markers go there at once with it.
    if (same || g.count > kMovingMarks || !g.path.isEmpty()) g.morphStart = -1;
  }
}

// A line or area that keeps no points, drawn straight from its data into the per-column reduction.
void CartesianGeometryBuilder::buildLine(SeriesGeom& g, const PixelMap& map) {
  resetLine(g, transposed_);
  // A zoomed x axis over sorted x: only the points in view and one either side are drawn.
  int first = 0, last = g.count;
  const PointReader reader = scene_.readerOf(*g.series);
  if (g.sortedX && (xs_.unitMin() > xs_.actualMin() || xs_.unitMax() < xs_.actualMax())) {
    const double lo = qMin(xs_.min(), xs_.max()), hi = qMax(xs_.min(), xs_.max());
    first = qMax(0, reader.lowerBound(lo) - 1);
    last = qMin(g.count, reader.lowerBound(hi) + 2);
  }
  // Laying out the axes' labels came before.
  draw::clearVectorUpperHalves();
  readLine(g, reader, map, first, last, nullptr);
  g.line.finish();
  if (isAreaType(g.series->type)) closeAreaFills(g, transposed_);
}

void CartesianGeometryBuilder::relayLine(SeriesGeom& g) {
  const PixelMap map{&xs_, &scene_.ysOf(g), transposed_};
  resetLine(g, transposed_);
  draw::clearVectorUpperHalves();
  const PointReader reader = scene_.readerOf(*g.series);
  g.blocks.replay(g.line, map, [&](int from, int to) { readLine(g, reader, map, from, to, nullptr); });
  // Points not summed up yet: appended since, or all of them the first time.
  readLine(g, reader, map, g.blocks.count(), g.count, &g.blocks);
  g.line.finish();
  if (isAreaType(g.series->type)) closeAreaFills(g, transposed_);
}

void CartesianGeometryBuilder::readLine(SeriesGeom& g, const PointReader& reader, const PixelMap& map, int first,
                                        int last, LineBlocks* blocks) {
  const SeriesType t = g.series->type;
  const auto& colorOf = g.series->data.color;
  // A plain line goes straight into the reduction; steps and point colours take the longer way.
  const bool plain = !isStepType(t) && !colorOf;
  const auto other = [&](int k, const ReadPoint& rp) {
    if (blocks) blocks->addOther();
    if (rp.empty()) {
      if (!rp.dropped) lineGap(g);
    } else if (plain) {
      g.line.add(map(rp.x, rp.y));
    } else {
      addLinePoint(g, map(rp.x, rp.y), colorOf ? colorOf(k) : std::nullopt, transposed_);
    }
  };
  reader.scan(
      first, last,
      [&](int at, const double* x, const double* y, int count) {
        if (!plain) {
          for (int k = 0; k < count; ++k) other(at + k, ReadPoint{x[k], y[k]});
          return;
        }
        double px[PointReader::kRunMax], py[PointReader::kRunMax];
        map.toPixels(x, y, count, px, py);
        g.line.addAll(px, py, count);
        if (blocks) blocks->add(x, y, transposed_ ? px : py, count);
      },
      other);
}

}  // namespace chart
