#include "series/line_blocks.h"

#include <algorithm>

#include "series/line_reduction.h"
#include "series/series_geometry.h"

namespace chart {

void LineBlocks::add(const double* x, const double* y, const double* value, int n) {
  int i = 0;
  while (i < n) {
    if (count_ % kSize == 0) {
      Block& b = blocks_.emplace_back();
      for (int k = 0; k < 4; ++k) b.x[k] = x[i], b.y[k] = y[i];
      b.low = b.high = value[i];
      b.count = 1;
      ++count_, ++i;
      continue;
    }
    Block& b = blocks_.back();
    const int to = i + std::min(n - i, kSize - b.count);
    // The first of equal extremes stays, as in the reduction; kept by selection, not a branch.
    double low = b.low, high = b.high;
    int lowAt = -1, highAt = -1;
    for (int k = i; k < to; ++k) {
      const double v = value[k];
      const bool below = v<low, above = v> high;
      lowAt = below ? k : lowAt;
      highAt = above ? k : highAt;
      low = below ? v : low;
      high = above ? v : high;
    }
    const int offset = b.count - i;  // from an index of the arrays to one in the block
    if (lowAt >= 0) b.low = low, b.lowAt = offset + lowAt, b.x[1] = x[lowAt], b.y[1] = y[lowAt];
    if (highAt >= 0) b.high = high, b.highAt = offset + highAt, b.x[2] = x[highAt], b.y[2] = y[highAt];
    b.x[3] = x[to - 1], b.y[3] = y[to - 1];
    b.count += to - i;
    count_ += to - i;
    i = to;
  }
}

void LineBlocks::addOther() {
  if (count_ % kSize == 0) blocks_.emplace_back();
  Block& b = blocks_.back();
  b.plain = false;
  ++b.count, ++count_;
}

void LineBlocks::replay(LineReduction& line, const PixelMap& map, bool transposed,
                        const std::function<void(int, int)>& read) const {
  int pending = -1;  // first point of the blocks to read from the data, in order
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    const Block& b = blocks_[i];
    double px[4], py[4];
    if (b.plain) map.toPixels(b.x, b.y, 4, px, py);
    const double* keys = transposed ? py : px;
    if (!b.plain || LineReduction::columnOf(keys[0]) != LineReduction::columnOf(keys[3])) {
      if (pending < 0) pending = int(i) * kSize;
      continue;
    }
    if (pending >= 0) read(pending, int(i) * kSize), pending = -1;
    line.addColumnPart({QPointF(px[0], py[0]), QPointF(px[1], py[1]), QPointF(px[2], py[2]), QPointF(px[3], py[3])},
                       b.lowAt, b.highAt, b.count);
  }
  if (pending >= 0) read(pending, count_);
}

}  // namespace chart
