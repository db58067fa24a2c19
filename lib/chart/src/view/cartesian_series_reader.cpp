/*
 * Reads the series of a chart into the scene's geometry and widens the axis data by the values
 * found. Each series first gets its identity, colour and visibility; then it is read in one of
 * four ways: as a member of a stack feed, as a line that keeps only its extent, as dense marks
 * that keep no points, or as stored points. Stored points are stacked after the last series is
 * read, and only then do they reach the axes, together with the slot width and the trendlines.
 * When no series is visible, the hidden ones set the axis ranges instead.
 */
#include "view/cartesian_series_reader.h"

#include <chart/format/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "series/point_reader.h"
#include "series/series_geometry.h"
#include "series/stack_feed.h"
#include "trendline/trendline_layer.h"
#include "view/cartesian_scene.h"
#include "view/point_stream.h"

namespace chart {
namespace {

// Sort keys: numbers and dates by value, texts by text; an empty key first.
bool xLess(const XValue& a, const XValue& b) {
  // Keys of different kinds are ordered by their place in the variant. Past this line both hold
  // the same kind, which the std::get calls on b rely on.
  if (a.index() != b.index()) return a.index() < b.index();
  if (const auto* d = std::get_if<double>(&a)) return *d < std::get<double>(b);
  if (const auto* t = std::get_if<QString>(&a)) return *t < std::get<QString>(b);
  if (const auto* t = std::get_if<QDateTime>(&a)) return *t < std::get<QDateTime>(b);
  // Two empty keys are equal, and a sort needs false for equals.
  return false;
}

}  // namespace

CartesianSeriesReader::CartesianSeriesReader(CartesianScene& scene)
    : scene_(scene),
      chart_(scene.chart_),
      locale_(scene.locale_),
      bounds_(scene.bounds_),
      transposed_(scene.transposed_),
      slot_(scene.slot_),
      series_(scene.series_),
      xd_(scene.xd_),
      stacks_(scene.stacks_),
      extents_(scene.extents_),
      trendlines_(scene.trendlines_) {}

void CartesianSeriesReader::readSeries(const Runtime* runtime) {
  series_.resize(chart_.series.size());
  for (size_t i = 0; i < chart_.series.size(); ++i) {
    const CartesianSeries& s = chart_.series[i];
    SeriesGeom& g = series_[i];
    g.index = int(i);
    g.series = &s;
    // Colours repeat when the palette is shorter than the series list: with three colours, series
    // 4 takes colour 1. The qMax keeps an empty palette from dividing by zero, and value() then
    // falls back to gray.
    g.color = s.color ? *s.color : chart_.palette.value(int(i) % qMax(1, int(chart_.palette.size())), Qt::gray);
    g.id = Runtime::seriesId(s.key, int(i));
    g.visible = s.visible;
    if (runtime) {
      const auto it = runtime->series.constFind(g.id);
      if (it != runtime->series.constEnd()) {
        g.start = it->firstShown;
        g.animate = s.animationDuration > 0;
        // A visibility kept in the runtime overrides the described one; when none is set there,
        // the description stands.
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
  // Has to run after visibility is settled and before the loop below, which skips the series that
  // a feed has taken.
  readStackFeeds();
  for (size_t i = 0; i < chart_.series.size(); ++i) {
    const CartesianSeries& s = chart_.series[i];
    SeriesGeom& g = series_[i];
    const PointReader reader = scene_.readerOf(s);
    const int n = reader.count();
    g.count = n;
    // A date-time category axis: a slot per point, dated by the first series that reaches it.
    if (chart_.primaryXAxis.kind == AxisKind::DateTimeCategory && s.data.x)
      for (int k = int(xd_.slotDates.size()); k < n; ++k) {
        const XValue x = s.data.x(k);
        const auto* t = std::get_if<QDateTime>(&x);
        xd_.slotDates.push_back(t ? double(t->toMSecsSinceEpoch())
                                  : (std::get_if<double>(&x) ? *std::get_if<double>(&x) : 0));
      }
    // The feed has already read this series and added its extents to the axes.
    if (g.stackFeed >= 0) continue;
    if (!keepsPoints(s)) {
      readLine(g, reader, runtime, anyVisible);
      continue;
    }
    // The density of marks is judged against the pixels along the x axis, which runs down the
    // height when the chart is transposed.
    g.mergedWhileRead = mergesWhileRead(s, n, transposed_ ? bounds_.height() : bounds_.width());
    if (g.mergedWhileRead) {
      readMarks(g, reader, !anyVisible || g.visible);
      continue;
    }
    readPoints(g, reader);
  }
  // Stacking needs the points of all members, so it waits for the loop to end. The axes get the
  // stored points in readSlots, after this step.
  stackPoints(series_);
  readSlots(anyVisible);
}

void CartesianSeriesReader::readLine(SeriesGeom& g, const PointReader& reader, const Runtime* runtime,
                                     bool anyVisible) {
  const CartesianSeries& s = *g.series;
  const int n = g.count;
  // A line or area that keeps no points: its range and order now, its pixels when the
  // axes are laid out, reading the data a second time.
  const bool scaled = !anyVisible || g.visible;
  // The same data laid out again (a pan, a zoom, a resize): what the last reading found.
  // A category axis gathers its texts while reading, so it reads every time.
  const bool keeps = chart_.primaryXAxis.kind != AxisKind::Category;
  // An entry is matched by series id and point count alone, so the runtime must not hold one for
  // data whose values changed at the same count.
  const auto known = runtime && keeps ? runtime->extents.constFind(g.id) : Runtime::ExtentMap::const_iterator();
  if (runtime && keeps && known != runtime->extents.constEnd() && known->count == n) {
    const Runtime::DataExtent& e = *known;
    g.sortedX = e.sortedX, g.lastX = e.lastX;
    // Low above high marks an extent without a present point; adding it would put infinities on
    // the axes.
    if (scaled && e.xLow <= e.xHigh) {
      xd_.add(e.xLow), xd_.add(e.xHigh), scene_.ydOf(g).add(e.yLow), scene_.ydOf(g).add(e.yHigh);
      if (isAreaType(s.type)) scene_.ydOf(g).add(0);
    }
    // Recorded again even though nothing was read, and for hidden series too, so extents_ covers
    // this build in full.
    extents_.emplace_back(g.id, e);
    return;
  }
  // The range starts inverted, so the first present point sets both ends, and a series without one
  // is recognised later by low being above high.
  double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow, yLow = xLow, yHigh = -xLow;
  bool sorted = g.sortedX;
  double lastX = g.lastX;
  const auto step = [&](int k, double x) {
    // NaN fails the comparison too.
    sorted = sorted && (x >= lastX || (k == 0 && std::isfinite(x)));
    lastX = x;
  };
  // The scan hands over either runs of plain x and y values or single points. Both callbacks
  // update the same range and order state, so the two kinds may alternate.
  reader.scan(
      0, n,
      [&](int at, const double* x, const double* y, int count) {
        // Only the first x of a run is compared with the end of the previous one; the neighbours
        // inside the run are checked below.
        step(at, x[0]);
        // Two sets of running extremes: the comparisons of neighbours then overlap.
        double xl0 = xLow, xl1 = xLow, xh0 = xHigh, xh1 = xHigh, yl0 = yLow, yl1 = yLow, yh0 = yHigh, yh1 = yHigh;
        int k = 0;
        for (; k + 1 < count; k += 2) {
          xl0 = qMin(xl0, x[k]), xh0 = qMax(xh0, x[k]), yl0 = qMin(yl0, y[k]), yh0 = qMax(yh0, y[k]);
          xl1 = qMin(xl1, x[k + 1]), xh1 = qMax(xh1, x[k + 1]), yl1 = qMin(yl1, y[k + 1]), yh1 = qMax(yh1, y[k + 1]);
        }
        // An odd count leaves one value over: of five, the pairs cover 0 to 3 and this line takes
        // 4.
        if (k < count) xl0 = qMin(xl0, x[k]), xh0 = qMax(xh0, x[k]), yl0 = qMin(yl0, y[k]), yh0 = qMax(yh0, y[k]);
        bool up = true;
        // The result is gathered without leaving the loop early. A single fall is enough to clear
        // it: x of 1, 3, 2 gives false, while equal neighbours pass.
        for (k = 1; k < count; ++k) up &= x[k] >= x[k - 1];
        sorted = sorted && up;
        lastX = x[count - 1];
        xLow = qMin(xl0, xl1), xHigh = qMax(xh0, xh1), yLow = qMin(yl0, yl1), yHigh = qMax(yh0, yh1);
      },
      [&](int k, const ReadPoint& rp) {
        // The x of an empty point still counts for the order, though not for the range, so this
        // comes before the test for empty.
        step(k, rp.x);
        if (rp.empty()) return;
        xLow = qMin(xLow, rp.x), xHigh = qMax(xHigh, rp.x);
        yLow = qMin(yLow, rp.y), yHigh = qMax(yHigh, rp.y);
      },
      &xd_.categories);
  g.sortedX = sorted;
  g.lastX = lastX;
  // A hidden series is scanned as well, which fills its extent and order, but it leaves the axes
  // alone while another series is visible.
  if (scaled && xLow <= xHigh) {
    xd_.add(xLow), xd_.add(xHigh), scene_.ydOf(g).add(yLow), scene_.ydOf(g).add(yHigh);
    // An area reaches down to zero.
    if (isAreaType(s.type)) scene_.ydOf(g).add(0);
  }
  if (keeps) extents_.emplace_back(g.id, Runtime::DataExtent{n, xLow, xHigh, yLow, yHigh, sorted, lastX});
}

// Slot series' x, each series' sorted, then merged: series stacked over the same x add theirs once.
// The trendlines are fitted on the way, before the slot is known, as they always were.
void CartesianSeriesReader::readSlots(bool anyVisible) {
  // Holds the runs of the slot series back to back, each sorted in itself; rectRuns holds the
  // offset where each kept run starts.
  std::vector<double> rectXs;
  std::vector<std::size_t> rectRuns;
  for (const SeriesGeom& g : series_) {
    if (anyVisible && !g.visible) continue;
    const SeriesType t = g.series->type;
    AxisData& yd = scene_.ydOf(g);
    const std::size_t run = rectXs.size();
    for (std::size_t i = 0; i < g.points.size(); ++i) {
      const PointGeom& pt = g.points[i];
      if (!pt.y) continue;
      xd_.add(pt.x);
      yd.add(pt.top);
      // Kinds drawn between a base and a top need both ends inside the range; for the others the
      // top is enough.
      if (isRectType(t) || isAreaType(t) || isRangeType(t) || isFinancialType(t)) yd.add(pt.base);
      if (isSlotType(t)) rectXs.push_back(pt.x);
      // The check against the size also skips the kinds that have no boxes. Outliers are added one
      // by one because they can lie beyond the box's minimum and maximum.
      if (i < g.boxes.size()) {
        scene_.ydOf(g).add(g.boxes[i].minimum), scene_.ydOf(g).add(g.boxes[i].maximum);
        for (double o : g.boxes[i].outliers) scene_.ydOf(g).add(o);
      }
      if (t == SeriesType::ErrorBar) {
        const stats::ErrorExtent e = stats::errorExtent(*g.series, g.errorSpread, pt.x, *pt.y);
        yd.add(e.low), yd.add(e.high);
        if (chart_.primaryXAxis.kind != AxisKind::Category) xd_.add(e.left), xd_.add(e.right);
      }
    }
    // Columns and bars in a feed stored no points, so the loop above found nothing for them. Their
    // x are read again in blocks, the last one shortened to what remains.
    if (g.stackFeed >= 0 && isRectType(t)) {
      const PointReader reader = scene_.readerOf(*g.series);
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
    // The run is compared, length included, with the last one kept. Two stacked series over x 1,
    // 2, 3 leave 1, 2, 3 once. A repeat of an earlier run stays, which costs time but no accuracy,
    // since equal x give no step below.
    if (!rectRuns.empty() && std::equal(from, rectXs.end(), rectXs.begin() + std::ptrdiff_t(last), from))
      rectXs.resize(run);
    else rectRuns.push_back(run);
  }
  // Everything before run r is already merged at each turn, so joining that prefix with the next
  // run leaves the whole list sorted.
  for (std::size_t r = 1; r < rectRuns.size(); ++r)
    std::inplace_merge(rectXs.begin(), rectXs.begin() + std::ptrdiff_t(rectRuns[r]),
                       r + 1 < rectRuns.size() ? rectXs.begin() + std::ptrdiff_t(rectRuns[r + 1]) : rectXs.end());
  // Dense marks kept no points: alone they bring their own smallest step; beside other slot
  // series their x are read again to join the others'.
  std::vector<const SeriesGeom*> denseSlots;
  for (const SeriesGeom& g : series_)
    if (g.mergedWhileRead && isSlotType(g.series->type) && (!anyVisible || g.visible)) denseSlots.push_back(&g);
  // The step found while reading serves only if this series is the sole source of slots. It is 0
  // when that reading saw x fall or found no step, and then the x are read again too.
  const double denseStep = denseSlots.size() == 1 && rectXs.empty() ? denseSlots[0]->xStep : 0;
  if (denseStep == 0)
    for (const SeriesGeom* g : denseSlots)
      eachPoint(scene_.readerOf(*g->series), *g->series, 0, g->count, nullptr, [&](int, const PointGeom& pt) {
        if (pt.y) rectXs.push_back(pt.x);
      });
  for (const SeriesGeom& g : series_)
    if (g.visible && !g.series->trendlines.empty())
      trendlines_.fit(g, scene_.readerOf(*g.series), chart_.primaryXAxis.kind == AxisKind::Category, xd_,
                      scene_.ydOf(g));
  if ((!rectXs.empty() || denseStep > 0) && chart_.primaryXAxis.kind != AxisKind::Category) {
    // The x of dense series were appended after the merge, so the order may be broken once more.
    if (!std::is_sorted(rectXs.begin(), rectXs.end())) std::sort(rectXs.begin(), rectXs.end());
    double slot = denseStep;
    for (size_t i = 1; i < rectXs.size(); ++i) {
      // The smallest positive gap wins: x of 1, 2, 2, 2.5 have gaps 1, 0 and 0.5, which gives 0.5.
      // The zero gap of a shared x is passed over.
      const double d = rectXs[i] - rectXs[i - 1];
      if (d > 0 && (slot == 0 || d < slot)) slot = d;
    }
    // With one distinct x there is no gap to measure, so a slot is a day in milliseconds on a date
    // axis and 1 on a numeric one.
    xd_.slot = slot_ = slot > 0 ? slot : (chart_.primaryXAxis.kind == AxisKind::DateTime ? 86400000.0 : 1.0);
  }
}

void CartesianSeriesReader::readStackFeeds() {
  // A category axis gathers its texts in the order the series are read: those read one by one.
  if (chart_.primaryXAxis.kind == AxisKind::Category) return;
  std::map<QString, std::vector<int>> groups;
  for (const SeriesGeom& g : series_) {
    if (!g.visible || !isStackedType(g.series->type)) continue;
    // The prefix keeps plain and 100% stacks apart even when they share a group name: for "a" the
    // keys are ":a" and "100:a".
    groups[(isStacked100Type(g.series->type) ? QStringLiteral("100:") : QStringLiteral(":")) + g.series->groupName]
        .push_back(g.index);
  }
  // Columns and bars only where they would be drawn merged: more points than twice the pixels.
  const double columns = transposed_ ? bounds_.height() : bounds_.width();
  for (auto& [name, members] : groups) {
    bool rects = false;
    const auto fromData = [&](int i) {
      const CartesianSeries& s = *series_[std::size_t(i)].series;
      rects = rects || isRectType(s.type);
      // On an x axis 800 pixels long, columns need more than 1600 points to qualify. Lines and
      // areas have no such limit.
      return stacksFromData(s) && (!isRectType(s.type) || s.data.size() > 2 * columns);
    };
    // A stack is read as a whole, so one member that does not qualify sends the group to the point
    // by point reading. The test may stop before rects is complete, but rects is used only when
    // every member passed.
    if (!std::all_of(members.begin(), members.end(), fromData)) continue;
    StackFeed feed(members, isStacked100Type(series_[std::size_t(members.front())].series->type));
    std::vector<bool> based;
    for (int i : members) {
      const SeriesType t = series_[std::size_t(i)].series->type;
      based.push_back(isAreaType(t) || isRectType(t));
    }
    const std::optional<StackFeed::Reading> reading = feed.read(scene_.readersOf(feed), based);
    // Marks are found by halving on x.
    if (!reading || (rects && !reading->sortedX)) continue;
    for (std::size_t m = 0; m < members.size(); ++m) {
      SeriesGeom& g = series_[std::size_t(members[m])];
      // This is the index the feed gets when it is pushed below, so the push has to follow the
      // loop.
      g.stackFeed = int(stacks_.size());
      g.sortedX = reading->sortedX;
      g.lastX = reading->lastX;
      const StackFeed::Extent& e = reading->extents[m];
      // A member without a present value still belongs to the feed; it just has nothing to add to
      // the axes.
      if (!e.any) continue;
      xd_.add(e.xLow), xd_.add(e.xHigh);
      scene_.ydOf(g).add(e.yLow), scene_.ydOf(g).add(e.yHigh);
    }
    stacks_.push_back(std::move(feed));
  }
}

// The points of a series that keeps them, with the further values its kind reads; a histogram's
// points are its bins.
void CartesianSeriesReader::readPoints(SeriesGeom& g, const PointReader& reader) {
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
    // Each key is fetched once here, so the many comparisons of the sort do not call the mapper
    // again.
    for (int k = 0; k < n; ++k) keys[size_t(k)] = d.sortKey(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      // Descending order swaps the operands instead of negating the result, so equal keys keep
      // their data order in both directions.
      return s.sortingOrder == SortingOrder::Ascending ? xLess(keys[size_t(a)], keys[size_t(b)])
                                                       : xLess(keys[size_t(b)], keys[size_t(a)]);
    });
  }
  // Kept so that a drawn point can be traced back to its data index, as CartesianScene::dataIndex
  // does.
  g.order = order;
  std::vector<ReadPoint> block;
  // The further values of range and financial kinds, a block at a time as the points are.
  const bool further = isRangeType(t) || isFinancialType(t);
  std::vector<double> furtherBlock(further ? 4 * kReadBlock : 0);
  // One buffer is cut into four equal parts. For other kinds it is empty and the four pointers are
  // not read.
  double* const high = furtherBlock.data();
  double* const low = high + (further ? kReadBlock : 0);
  double* const open = low + (further ? kReadBlock : 0);
  double* const close = open + (further ? kReadBlock : 0);
  for (int at = 0; at < n; ++at) {
    const int k = order[size_t(at)];
    // Without sorting, k equals at, so a new block is loaded exactly when the previous one is used
    // up. A sorted series jumps about in the data and reads each point singly.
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
      // The y is cleared first, so a box without values or without a finite x counts as an empty
      // point. Otherwise the median becomes y, and the minimum and maximum become the point's base
      // and top.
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
  // The bins replace the points, so they have to be made before the labels, which are sized and
  // written by what g.points holds.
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
      // A label from the data wins over the number. Bins are left out because a bin does not
      // correspond to one data index. An empty point without a label of its own gets an empty
      // text.
      const auto label =
          d.label && t != SeriesType::Histogram && i < g.order.size() ? d.label(g.order[i]) : std::nullopt;
      const PointGeom& pt = g.points[i];
      g.labels[i] = label ? *label : pt.y ? labelText(t == SeriesType::Waterfall ? *pt.y : pt.top) : QString();
    }
  }
}

// Reads the points as a stream and stores none of them, keeping the order of x, the smallest step
// and, where needed, the error spread. With scaled false these are still gathered, but the axes
// stay untouched.
void CartesianSeriesReader::readMarks(SeriesGeom& g, const PointReader& reader, bool scaled) {
  const CartesianSeries& s = *g.series;
  const bool errorBar = s.type == SeriesType::ErrorBar, spread = errorBar && stats::readsSpread(s);
  AxisData& yd = scene_.ydOf(g);
  // The point must have a y. For the kinds that read the spread, g.errorSpread must already cover
  // the whole series.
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
      // Steps run between present points, so an empty one in between is bridged: x of 1, 3, 4 have
      // steps 2 and 1, which leaves 1.
      if (d > 0 && (g.xStep == 0 || d < g.xStep)) g.xStep = d;
    }
    previousX = pt.x;
    if (spread) g.errorSpread.add(pt.x, *pt.y);
    if (!scaled) return;
    xd_.add(pt.x), yd.add(pt.top);
    if (!errorBar) yd.add(pt.base);
    else if (!spread) addExtent(pt);
  });
  // With falling x, neighbours do not show the smallest step: 1, 5, 2 would give 4, though 1 and 2
  // are 1 apart. Zero makes readSlots collect and sort the x instead.
  if (!stepped) g.xStep = 0;
  // The bars of the spread kinds stand where the whole series puts them: a second reading.
  if (spread && scaled)
    eachPoint(reader, s, 0, g.count, nullptr, [&](int, const PointGeom& pt) {
      if (pt.y) addExtent(pt);
    });
}

// The values read become bins of the histogram: x the bin's middle, y its count.
void CartesianSeriesReader::makeBins(SeriesGeom& g) {
  std::vector<double> values;
  for (const PointGeom& pt : g.points)
    if (pt.y) values.push_back(*pt.y);
  // An interval set on the series comes first; the default is worked out from the values.
  const double interval = g.series->binInterval.value_or(stats::defaultBinInterval(values));
  g.valueCount = int(values.size());
  g.binInterval = interval;
  // Mean and deviation describe the values read, not the bins: 1, 1 and 4 have mean 2 whatever the
  // interval.
  g.curveMean = stats::mean(values);
  g.curveDeviation = stats::deviation(values);
  g.points.clear();
  for (const stats::Bin& b : stats::histogram(values, interval)) {
    PointGeom pt;
    // A bin from 10 to 20 holding four values becomes a point at x 15 with y and top 4, and low
    // and high keep its edges.
    pt.x = (b.from + b.to) / 2;
    pt.y = b.count;
    pt.top = b.count;
    pt.low = b.from, pt.high = b.to;
    g.points.push_back(pt);
  }
  // From here count is the number of bins, in step with g.points; valueCount still tells how many
  // values went into them.
  g.count = int(g.points.size());
}

}  // namespace chart
