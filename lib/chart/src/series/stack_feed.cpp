/*
 * Runs a stack group's data through the shared stacking pass to get axis extents, reduced lines
 * and fills or merged marks, and the pixels and hits of single points. Readers, maps and slots are
 * indexed by member, while the scene's series are reached through members_. Only read() checks
 * that the members agree in count and x; the other methods take that for granted. build() stores
 * the slots that mark rectangles need, so it comes before pointPx() and hitRect() on rect kinds.
 */
#include "series/stack_feed.h"

#include <limits>

#include "series/series_geometry.h"

namespace chart {

std::optional<StackFeed::Reading> StackFeed::read(const std::vector<PointReader>& readers,
                                                  const std::vector<bool>& based) const {
  Reading r;
  r.extents.resize(readers.size());
  if (readers.empty()) return r;
  const int n = readers.front().count();
  for (const PointReader& reader : readers)
    if (reader.count() != n) return std::nullopt;
  // The stacking pass cannot be stopped from its visitor, so after a mismatch this flag makes the
  // remaining visits return at once.
  bool aligned = true;
  std::vector<double> xs(kBlock);  // the first member's x in the block
  stack(readers, 0, n, [&](std::size_t m, const Block& b) {
    if (!aligned) return;
    if (m == 0) {
      for (int k = 0; k < b.count; ++k) {
        const double x = b.points[k].x;
        xs[std::size_t(k)] = x;
        // Once false, sortedX stays false. The very first point is exempt from the comparison
        // because lastX still holds its initial 0: x values of -5, -3 would otherwise count as
        // unsorted.
        r.sortedX = r.sortedX && std::isfinite(x) && (b.from + k == 0 || x >= r.lastX);
        r.lastX = x;
      }
    } else {
      // NaN differs from itself too, as it does when the points are stacked by x.
      for (int k = 0; k < b.count; ++k)
        if (b.points[k].x != xs[std::size_t(k)]) {
          aligned = false;
          return;
        }
    }
    Extent& e = r.extents[m];
    const bool withBase = based[m];
    for (int k = 0; k < b.count; ++k) {
      if (b.points[k].empty()) continue;
      const double x = b.points[k].x, top = b.top[k], base = b.base[k];
      // The first point that is not empty seeds the ranges, so they don't start from 0: tops of 40
      // and 60 give 40 to 60, and a base of 0 widens that to 0 to 60 only for a based member.
      if (!e.any) e.xLow = e.xHigh = x, e.yLow = e.yHigh = top, e.any = true;
      e.xLow = qMin(e.xLow, x), e.xHigh = qMax(e.xHigh, x);
      e.yLow = qMin(e.yLow, top), e.yHigh = qMax(e.yHigh, top);
      // An area or a column reaches down to its base; a line shows its tops alone.
      if (withBase) e.yLow = qMin(e.yLow, base), e.yHigh = qMax(e.yHigh, base);
    }
  });
  if (!aligned) return std::nullopt;
  return r;
}

void StackFeed::build(const std::vector<PointReader>& readers, std::vector<SeriesGeom>& series,
                      const std::vector<PixelMap>& maps, std::vector<RectSlot> places) {
  slots_ = std::move(places);
  std::vector<LineReduction> bases;
  std::vector<MarkMerger> mergers;
  mergers.reserve(members_.size());
  for (std::size_t i = 0; i < members_.size(); ++i) {
    SeriesGeom& g = series[std::size_t(members_[i])];
    resetLine(g, maps[i].transposed);
    g.merged.clear();
    bases.emplace_back(!maps[i].transposed);
    mergers.push_back(MarkMerger{g.merged, maps[i].transposed});
  }
  // Old merged marks are cleared by now even for an empty group; front() below needs at least one
  // reader.
  if (readers.empty()) return;
  std::vector<double> xs(kBlock), px(kBlock), py(kBlock);
  stack(readers, 0, readers.front().count(), [&](std::size_t i, const Block& b) {
    SeriesGeom& g = series[std::size_t(members_[i])];
    const PixelMap& map = maps[i];
    if (isRectType(g.series->type)) {
      // Merged as dense marks are: per pixel column and colour, in the order of the points.
      for (int k = 0; k < b.count; ++k) {
        const ReadPoint& rp = b.points[k];
        if (rp.empty()) continue;
        mergers[i].add(rectOf(g, i, rp.x, b.base[k], b.top[k], map), rp.filled ? g.series->emptyPointColor : g.color);
      }
      return;
    }
    const bool area = isAreaType(g.series->type);
    // Runs of filled points go to the reductions whole, mapped as arrays.
    int begin = 0;
    // Sends points [begin, end) on as one run. With 10 points and an empty one at 4, flush(4)
    // sends 0 to 3, begin moves to 5 and flush(10) sends 5 to 9. An area's bases reuse the pixel
    // buffers, so the tops must be added first.
    const auto flush = [&](int end) {
      const int count = end - begin;
      if (count <= 0) return;
      for (int k = 0; k < count; ++k) xs[std::size_t(k)] = b.points[begin + k].x;
      map.toPixels(xs.data(), b.top + begin, count, px.data(), py.data());
      g.line.addAll(px.data(), py.data(), count);
      if (!area) return;
      map.toPixels(xs.data(), b.base + begin, count, px.data(), py.data());
      bases[i].addAll(px.data(), py.data(), count);
    };
    for (int k = 0; k < b.count; ++k) {
      if (!b.points[k].empty()) continue;
      flush(k);
      begin = k + 1;
      // A dropped point splits the arrays but leaves no gap, so the line carries on across it.
      // Other empty points break the tops and the bases together, which keeps both sides of a fill
      // in step.
      if (b.points[k].dropped) continue;
      lineGap(g);
      bases[i].gap();
    }
    // No gap is set at the block's end, so a line continues into the next block; finish()
    // therefore waits until all blocks are stacked.
    flush(b.count);
  });
  for (std::size_t i = 0; i < members_.size(); ++i) {
    SeriesGeom& g = series[std::size_t(members_[i])];
    if (isRectType(g.series->type)) continue;
    g.line.finish();
    if (!isAreaType(g.series->type)) continue;
    bases[i].finish();
    closeStackedFills(g, bases[i], maps[i].transposed);
  }
}

std::optional<std::pair<double, double>> StackFeed::stackedAt(const std::vector<PointReader>& readers, std::size_t m,
                                                              int k) const {
  std::optional<std::pair<double, double>> at;
  // Stacks a range of one point, but through all members, since a member's base depends on those
  // before it and a 100 % share on the whole group.
  stack(readers, k, k + 1, [&](std::size_t i, const Block& b) {
    if (i == m && !b.points[0].empty()) at.emplace(b.base[0], b.top[0]);
  });
  return at;
}

QRectF StackFeed::rectOf(const SeriesGeom& g, std::size_t m, double x, double base, double top,
                         const PixelMap& map) const {
  const auto [left, right] = slotSpan(x, slots_[m], *g.series);
  // A negative value or a reversed axis swaps the corners; normalized() keeps width and height
  // positive for merging and hit tests.
  return QRectF(map(left, base), map(right, top)).normalized();
}

std::optional<QPointF> StackFeed::pointPx(const std::vector<PointReader>& readers, const SeriesGeom& g, int k,
                                          const PixelMap& map) const {
  const std::size_t m = memberOf(g.index);
  const auto at = stackedAt(readers, m, k);
  if (!at) return std::nullopt;
  const double x = readers[m].x(k);
  if (!isRectType(g.series->type)) return map(x, at->second);
  const auto [left, right] = slotSpan(x, slots_[m], *g.series);
  return map((left + right) / 2, at->second);
}

std::optional<int> StackFeed::hitRect(const std::vector<PointReader>& readers, const SeriesGeom& g, const PixelMap& map,
                                      QPointF position) const {
  const std::size_t m = memberOf(g.index);
  const PointReader& reader = readers[m];
  // A mark stays within half its slot of its x.
  const double along = map.transposed ? position.y() : position.x();
  const double a = map.xs->fromPx(along - 2), b = map.xs->fromPx(along + 2);
  const double half = slots_[m].slot * g.series->width / 2;
  // The axis may run backwards, hence the min and max. With a slot of 1, a width of 0.8 and a
  // pointer covering 3.1 to 3.3, x from 2.7 to 3.7 is searched.
  const double low = qMin(a, b) - half, high = qMax(a, b) + half;
  // The search and the early stop both rely on ascending x. Where marks overlap, the lowest index
  // wins.
  for (int k = reader.lowerBound(low); k < reader.count() && reader.x(k) <= high; ++k) {
    const auto at = stackedAt(readers, m, k);
    if (at && rectOf(g, m, reader.x(k), at->first, at->second, map).adjusted(-2, -2, 2, 2).contains(position)) return k;
  }
  return std::nullopt;
}

}  // namespace chart
