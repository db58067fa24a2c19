#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "series/point_reader.h"
#include "series/series_geometry.h"

namespace chart {

// A stack group whose members draw nothing per point and share their x point by point: stacked
// straight from the data a block at a time, so that no geometry is kept per point. Hit tests
// stack the few points they look at again.
class StackFeed {
 public:
  // One member's block of points as stacked: the points read and where each starts and ends.
  struct Block {
    int from = 0, count = 0;
    const ReadPoint* points = nullptr;
    const double* base = nullptr;  // 0 for an empty point
    const double* top = nullptr;
  };
  // What a member's points cover, for its axes.
  struct Extent {
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool any = false;
  };

  // `members`: indexes into the scene's series, in stacking order; `share`: the 100 % kinds.
  StackFeed(std::vector<int> members, bool share) : members_(std::move(members)), share_(share) {}
  const std::vector<int>& members() const { return members_; }
  // The place of a series (its index in the scene) among the members.
  std::size_t memberOf(int series) const {
    return std::size_t(std::find(members_.begin(), members_.end(), series) - members_.begin());
  }

  // Points [from, to) of every member stacked, a block at a time: visit(m, block) for each member
  // in turn (m its place in members()). `readers` are the members', in the same order.
  template <class Visit>
  void stack(const std::vector<PointReader>& readers, int from, int to, Visit&& visit) const {
    const std::size_t m = readers.size();
    const std::size_t size = std::size_t(std::max(0, std::min(kBlock, to - from)));
    std::vector<ReadPoint> blocks(m * size);
    std::vector<double> sum(size), up(size), down(size), base(size), top(size);
    for (int at = from; at < to; at += kBlock) {
      const int n = std::min(kBlock, to - at);
      for (std::size_t i = 0; i < m; ++i) readers[i].readBlock(at, n, blocks.data() + i * size);
      std::fill_n(up.begin(), n, 0.0);
      std::fill_n(down.begin(), n, 0.0);
      if (share_) {
        std::fill_n(sum.begin(), n, 0.0);
        for (std::size_t i = 0; i < m; ++i)
          for (int k = 0; k < n; ++k)
            if (const ReadPoint& rp = blocks[i * size + std::size_t(k)]; !rp.empty())
              sum[std::size_t(k)] += std::abs(rp.y);
      }
      for (std::size_t i = 0; i < m; ++i) {
        const ReadPoint* points = blocks.data() + i * size;
        for (int k = 0; k < n; ++k) {
          const std::size_t j = std::size_t(k);
          if (points[k].empty()) {
            base[j] = top[j] = 0;
            continue;
          }
          const double y = points[k].y;
          const double value = share_ ? (sum[j] > 0 ? y / sum[j] * 100 : 0) : y;
          double& level = y >= 0 ? up[j] : down[j];
          base[j] = level;
          top[j] = level + value;
          level = top[j];
        }
        visit(i, Block{at, n, points, base.data(), top.data()});
      }
    }
  }

  // The members' extents and the order of their x; nothing where they do not share their x point
  // by point (they are then read as any other stacked series).
  struct Reading {
    std::vector<Extent> extents;  // by member
    bool sortedX = true;
    double lastX = 0;
  };
  // `based`: by member, whether its bases count on the value axis too (areas, columns and bars).
  std::optional<Reading> read(const std::vector<PointReader>& readers, const std::vector<bool>& based) const;
  // The lines (and the areas' fills) through the members' tops, reduced per pixel column; the
  // columns' and bars' marks merged per pixel column, as dense marks are drawn. `places`: each
  // member's place in its x slot (rect kinds).
  void build(const std::vector<PointReader>& readers, std::vector<SeriesGeom>& series,
             const std::vector<PixelMap>& maps, std::vector<RectSlot> places);
  // The pixel a member's point stands at: its top (a mark's top middle); none for an empty point.
  std::optional<QPointF> pointPx(const std::vector<PointReader>& readers, const SeriesGeom& g, int k,
                                 const PixelMap& map) const;
  // A column or bar member's mark under the position (2 px to spare), found by halving on x.
  std::optional<int> hitRect(const std::vector<PointReader>& readers, const SeriesGeom& g, const PixelMap& map,
                             QPointF position) const;

 private:
  // Point k of member m: its base and top; none for an empty point.
  std::optional<std::pair<double, double>> stackedAt(const std::vector<PointReader>& readers, std::size_t m,
                                                     int k) const;
  QRectF rectOf(const SeriesGeom& g, std::size_t m, double x, double base, double top, const PixelMap& map) const;

  static constexpr int kBlock = 1024;  // points stacked at a time
  std::vector<int> members_;
  bool share_ = false;
  std::vector<RectSlot> slots_;  // by member, as built
};

}  // namespace chart
