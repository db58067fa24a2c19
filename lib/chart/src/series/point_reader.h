#pragma once

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <chart/axis/axis.h>
#include <chart/series/series.h>
#include <cmath>
#include <limits>
#include <optional>

namespace chart {

// One point of a series as the chart places it: x on the x axis (number, category index or
// milliseconds), y after the empty-point rule.
struct ReadPoint {
  double x = 0;                                         // NaN when the mapper gave no usable x
  double y = std::numeric_limits<double>::quiet_NaN();  // NaN: an empty point
  bool dropped = false;                                 // an empty point the line passes over
  bool filled = false;                                  // an empty point drawn as zero
  bool empty() const { return std::isnan(y); }
};

// Reads a series' points through its mappers. The chart reads each list once per
// description; hit tests, tooltips and appends read single points again the same way.
class PointReader {
 public:
  // `categories` maps a category text to its index on a category x axis.
  // `byIndex`: a category axis that arranges points by index (the slot texts gather in newCategories).
  PointReader(const CartesianSeries& series, AxisKind xKind, const QLocale& locale, QHash<QString, int>& categories,
              bool byIndex = false);

  int count() const { return series_->data.size(); }
  // Adds categories it has not seen to `newCategories`, in order; without it an unknown
  // category reads as an empty point at x 0.
  ReadPoint read(int index, QStringList* newCategories = nullptr) const;
  // x alone, for searches; NaN for an unknown category.
  double x(int index) const;
  // Over x sorted, by halving: the first index whose x is not below v, and the first above it.
  int lowerBound(double v) const;
  int upperBound(double v) const;
  // Points [from, from + count) into `out`, as read() reads them: through the mappers' block
  // forms where they have them, which large series need.
  void readBlock(int from, int count, ReadPoint* out, QStringList* newCategories = nullptr) const;
  // Points [from, to) in order, read as readBlock reads them: `run(index, xs, ys, n)` for each
  // run of points whose x and y the mappers gave as finite numbers, `other(index, ReadPoint)`
  // for the rest. Large series are read this way: a run is a few plain arrays, not a
  // ReadPoint per point.
  static constexpr int kRunMax = 1024;  // points in one run at most
  static constexpr double kLargest = std::numeric_limits<double>::max();
  template <class Run, class Other>
  void scan(int from, int to, Run&& run, Other&& other, QStringList* newCategories = nullptr) const {
    constexpr int kChunk = kRunMax;
    double xs[kChunk], ys[kChunk];
    const PointData& d = series_->data;
    const bool numbers =
        d.xNumbers && d.yNumbers && xKind_ != AxisKind::Category && xKind_ != AxisKind::DateTimeCategory;
    for (int at = from; at < to; at += kChunk) {
      const int n = std::min(kChunk, to - at);
      if (numbers) {
        d.xNumbers(at, n, xs);
        d.yNumbers(at, n, ys);
        // Mostly every point is a number: one test of the block, without a branch per point.
        int finite = 1;
        for (int k = 0; k < n; ++k) finite &= int(std::abs(xs[k]) <= kLargest) & int(std::abs(ys[k]) <= kLargest);
        if (finite) {
          run(at, xs, ys, n);
          continue;
        }
      }
      int begin = 0;  // of the run of finite points not handed on yet
      for (int k = 0; k < n; ++k) {
        ReadPoint rp;
        if (numbers) {
          if (std::isfinite(xs[k]) && std::isfinite(ys[k])) continue;
          place(xs[k], ys[k], rp);
        } else {
          rp = read(at + k, newCategories);
          xs[k] = rp.x, ys[k] = rp.y;
          if (!rp.empty() && !rp.filled && std::isfinite(rp.x)) continue;
        }
        if (k > begin) run(at + begin, xs + begin, ys + begin, k - begin);
        other(at + k, rp);
        begin = k + 1;
      }
      if (n > begin) run(at + begin, xs + begin, ys + begin, n - begin);
    }
  }

 private:
  double xOf(const XValue& value, int index, QStringList* newCategories) const;
  // The empty-point rules; NaN for a missing y.
  void place(double x, double y, ReadPoint& p) const {
    const EmptyPointMode mode = series_->emptyPointMode;
    p.x = x;
    p.y = std::numeric_limits<double>::quiet_NaN();
    p.dropped = false;
    p.filled = false;
    if (!std::isfinite(x)) {
      // Without a place on the x axis not even a zero can be drawn.
      p.dropped = mode != EmptyPointMode::Gap;
    } else if (std::isfinite(y)) {
      p.y = y;
    } else if (mode == EmptyPointMode::Zero) {
      p.y = 0;
      p.filled = true;
    } else {
      p.dropped = mode == EmptyPointMode::Drop;
    }
  }

  const CartesianSeries* series_;
  AxisKind xKind_;
  QLocale locale_;
  QHash<QString, int>* categories_;
  bool byIndex_ = false;
};

}  // namespace chart
