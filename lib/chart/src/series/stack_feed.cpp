#include "series/stack_feed.h"

#include <limits>

#include "series/series_geometry.h"

namespace chart {

std::optional<StackFeed::Reading> StackFeed::read(const std::vector<PointReader>& readers,
                                                  const std::vector<bool>& areas) const {
  Reading r;
  r.extents.resize(readers.size());
  if (readers.empty()) return r;
  const int n = readers.front().count();
  for (const PointReader& reader : readers)
    if (reader.count() != n) return std::nullopt;
  bool aligned = true;
  std::vector<double> xs(kBlock);  // the first member's x in the block
  stack(readers, 0, n, [&](std::size_t m, const Block& b) {
    if (!aligned) return;
    if (m == 0) {
      for (int k = 0; k < b.count; ++k) {
        const double x = b.points[k].x;
        xs[std::size_t(k)] = x;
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
    const bool area = areas[m];
    for (int k = 0; k < b.count; ++k) {
      if (b.points[k].empty()) continue;
      const double x = b.points[k].x, top = b.top[k], base = b.base[k];
      if (!e.any) e.xLow = e.xHigh = x, e.yLow = e.yHigh = top, e.any = true;
      e.xLow = qMin(e.xLow, x), e.xHigh = qMax(e.xHigh, x);
      e.yLow = qMin(e.yLow, top), e.yHigh = qMax(e.yHigh, top);
      // An area reaches down to its base; a line shows its tops alone.
      if (area) e.yLow = qMin(e.yLow, base), e.yHigh = qMax(e.yHigh, base);
    }
  });
  if (!aligned) return std::nullopt;
  return r;
}

void StackFeed::build(const std::vector<PointReader>& readers, std::vector<SeriesGeom>& series,
                      const std::vector<PixelMap>& maps) const {
  std::vector<LineReduction> bases;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    resetLine(series[std::size_t(members_[i])], maps[i].transposed);
    bases.emplace_back(!maps[i].transposed);
  }
  if (readers.empty()) return;
  std::vector<double> xs(kBlock), px(kBlock), py(kBlock);
  stack(readers, 0, readers.front().count(), [&](std::size_t i, const Block& b) {
    SeriesGeom& g = series[std::size_t(members_[i])];
    const bool area = isAreaType(g.series->type);
    // Runs of filled points go to the reductions whole, mapped as arrays.
    int begin = 0;
    const auto flush = [&](int end) {
      const int count = end - begin;
      if (count <= 0) return;
      for (int k = 0; k < count; ++k) xs[std::size_t(k)] = b.points[begin + k].x;
      maps[i].toPixels(xs.data(), b.top + begin, count, px.data(), py.data());
      g.line.addAll(px.data(), py.data(), count);
      if (!area) return;
      maps[i].toPixels(xs.data(), b.base + begin, count, px.data(), py.data());
      bases[i].addAll(px.data(), py.data(), count);
    };
    for (int k = 0; k < b.count; ++k) {
      if (!b.points[k].empty()) continue;
      flush(k);
      begin = k + 1;
      if (b.points[k].dropped) continue;
      lineGap(g);
      bases[i].gap();
    }
    flush(b.count);
  });
  for (std::size_t i = 0; i < members_.size(); ++i) {
    SeriesGeom& g = series[std::size_t(members_[i])];
    g.line.finish();
    if (!isAreaType(g.series->type)) continue;
    bases[i].finish();
    closeStackedFills(g, bases[i], maps[i].transposed);
  }
}

double StackFeed::topAt(const std::vector<PointReader>& readers, std::size_t m, int k) const {
  double top = std::numeric_limits<double>::quiet_NaN();
  stack(readers, k, k + 1, [&](std::size_t i, const Block& b) {
    if (i == m && !b.points[0].empty()) top = b.top[0];
  });
  return top;
}

}  // namespace chart
