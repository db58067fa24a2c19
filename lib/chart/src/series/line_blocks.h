#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace chart {

class LineReduction;
struct PixelMap;

// A sorted line's points summed up in blocks of consecutive points: each block's first and last
// point and the first of its lowest and of its highest along the value axis, in data units. While
// the value axis keeps its pixels, a block whose first and last points fall into one pixel column
// of a new x mapping reduces exactly as its points would one by one; so a line whose x axis only
// moved is reduced anew from the blocks, reading again only the points of blocks that straddle
// a column's edge or hold a point that is not a plain number.
class LineBlocks {
 public:
  static constexpr int kSize = 64;  // points in a block

  // Points summed up so far: [0, count()).
  int count() const { return count_; }
  void clear() {
    blocks_.clear();
    firstX_.clear();
    lastX_.clear();
    count_ = 0;
  }
  // The next n points, read as plain numbers: data x and y, and the pixel along the value axis.
  void add(const double* x, const double* y, const double* value, int n);
  // The next point, read as anything but a plain number (empty, dropped, filled): its block is
  // read point by point.
  void addOther();
  // Replays points [0, count()) into `line` as placed by `map`; `read(from, to)` reduces the
  // points [from, to) from the data itself, in order.
  void replay(LineReduction& line, const PixelMap& map, const std::function<void(int from, int to)>& read) const;

 private:
  // A replay runs through every block in order; the points of a column's winners are read from
  // blocks it has just passed.
  struct Block {
    double low = 0, high = 0;  // pixel along the value axis of the lowest and highest
    // Data units: y of the first and last point, x and y of the lowest and highest.
    double firstY = 0, lastY = 0, lowX = 0, lowY = 0, highX = 0, highY = 0;
    std::int16_t lowAt = 0, highAt = 0, count = 0;
    bool plain = true;
  };

  std::vector<Block> blocks_;
  // Each block's first and last x again, side by side: their columns are found in one pass.
  std::vector<double> firstX_, lastX_;
  int count_ = 0;
};

}  // namespace chart
