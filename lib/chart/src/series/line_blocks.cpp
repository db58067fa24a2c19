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
      b.firstY = b.lastY = b.lowY = b.highY = y[i];
      b.lowX = b.highX = x[i];
      b.low = b.high = value[i];
      b.count = 1;
      firstX_.push_back(x[i]);
      lastX_.push_back(x[i]);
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
    if (lowAt >= 0) b.low = low, b.lowAt = std::int16_t(offset + lowAt), b.lowX = x[lowAt], b.lowY = y[lowAt];
    if (highAt >= 0) b.high = high, b.highAt = std::int16_t(offset + highAt), b.highX = x[highAt], b.highY = y[highAt];
    b.lastY = y[to - 1];
    lastX_.back() = x[to - 1];
    b.count = std::int16_t(b.count + to - i);
    count_ += to - i;
    i = to;
  }
}

void LineBlocks::addOther() {
  if (count_ % kSize == 0) {
    blocks_.emplace_back();
    firstX_.push_back(0);
    lastX_.push_back(0);
  }
  Block& b = blocks_.back();
  b.plain = false;
  ++b.count, ++count_;
}

namespace {

// Consecutive blocks in one column, gathered before they go to the reduction as one part.
struct LineBlocksPart {
  std::size_t first = 0, low = 0, high = 0, last = 0;  // the blocks of each point
  double lowValue = 0, highValue = 0;
  int lowAt = 0, highAt = 0, count = 0;
  double column = 0;
};

}  // namespace

void LineBlocks::replay(LineReduction& line, const PixelMap& map, const std::function<void(int, int)>& read) const {
  // Columns run along x whether the chart is transposed or not.
  const std::size_t n = blocks_.size();
  std::vector<double> firstKey(n), lastKey(n);
  map.xs->toPx(firstX_.data(), int(n), firstKey.data());
  map.xs->toPx(lastX_.data(), int(n), lastKey.data());
  LineBlocksPart part;
  bool open = false;
  const auto flush = [&] {
    if (!open) return;
    open = false;
    const Block &lo = blocks_[part.low], &hi = blocks_[part.high];
    const double x[4] = {firstX_[part.first], lo.lowX, hi.highX, lastX_[part.last]},
                 y[4] = {blocks_[part.first].firstY, lo.lowY, hi.highY, blocks_[part.last].lastY};
    double px[4], py[4];
    map.toPixels(x, y, 4, px, py);
    line.addColumnPart({QPointF(px[0], py[0]), QPointF(px[1], py[1]), QPointF(px[2], py[2]), QPointF(px[3], py[3])},
                       part.lowAt, part.highAt, part.count);
  };
  int pending = -1;  // first point of the blocks to read from the data, in order
  for (std::size_t i = 0; i < n; ++i) {
    const Block& b = blocks_[i];
    const double column = LineReduction::columnOf(firstKey[i]);
    if (!b.plain || column != LineReduction::columnOf(lastKey[i])) {
      flush();
      if (pending < 0) pending = int(i) * kSize;
      continue;
    }
    if (pending >= 0) read(pending, int(i) * kSize), pending = -1;
    if (open && column == part.column) {
      // The first of equal extremes stays.
      if (b.low < part.lowValue) part.lowValue = b.low, part.low = i, part.lowAt = part.count + b.lowAt;
      if (b.high > part.highValue) part.highValue = b.high, part.high = i, part.highAt = part.count + b.highAt;
      part.last = i;
      part.count += b.count;
      continue;
    }
    flush();
    part = {i, i, i, i, b.low, b.high, b.lowAt, b.highAt, b.count, column};
    open = true;
  }
  flush();
  if (pending >= 0) read(pending, count_);
}

}  // namespace chart
