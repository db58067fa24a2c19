/*
 * Computes the numbers behind histograms, box plots, error bars and candles from plain values,
 * with no state kept between calls. Box plots sort their values first, and both quartile helpers
 * depend on that order. Error bars take a spread gathered beforehand from the series' points, then
 * narrow the result by direction and mode. Input too small to measure gives zeros, an empty list
 * or a fallback width.
 */
#include "series/statistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace chart::stats {
namespace {

// Expects ascending values and a range that lies within them. For 1, 2, 3, 4 taken whole, mid is 2
// and the result is (2 + 3) / 2 = 2.5.
double medianOf(const std::vector<double>& sorted, std::size_t from, std::size_t count) {
  if (count == 0) return 0;
  const std::size_t mid = from + count / 2;
  return count % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The value at a 1-based rank, between neighbours where the rank is not whole.
double atRank(const std::vector<double>& sorted, double rank) {
  // Exclusive ranks can fall outside the data: two values at p = 0.25 give rank 0.75, which
  // becomes 1. The list must not be empty, or the clamp's bounds would be reversed.
  const double r = std::clamp(rank, 1.0, double(sorted.size()));
  const std::size_t low = std::size_t(std::floor(r)) - 1;
  const double frac = r - std::floor(r);
  if (low + 1 >= sorted.size()) return sorted.back();
  // For 10, 20, 30, 40 the inclusive lower quartile has rank 1.75, hence 10 + 0.75 * 10 = 17.5;
  // the exclusive one has rank 1.25, hence 12.5.
  return sorted[low] + frac * (sorted[low + 1] - sorted[low]);
}

}  // namespace

double mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

double deviation(const std::vector<double>& values) {
  if (values.size() < 2) return 0;
  const double m = mean(values);
  double sum = 0;
  for (double v : values) sum += (v - m) * (v - m);
  return std::sqrt(sum / double(values.size() - 1));
}

std::vector<Bin> histogram(const std::vector<double>& values, double interval) {
  std::vector<Bin> bins;
  // Written as a negation so that a NaN interval is turned away as well.
  if (values.empty() || !(interval > 0)) return bins;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  // The extra bin takes a largest value that lands on a boundary: 0 to 10 by 5 makes three bins,
  // and 10 opens the third. Equal values make one bin.
  const int n = qMax(1, int(std::floor((*hi - *lo) / interval)) + 1);
  bins.resize(std::size_t(n));
  for (int k = 0; k < n; ++k) bins[std::size_t(k)] = {*lo + k * interval, *lo + (k + 1) * interval, 0};
  for (double v : values) ++bins[std::size_t(std::min(n - 1, int(std::floor((v - *lo) / interval))))].count;
  return bins;
}

double defaultBinInterval(const std::vector<double>& values) {
  const double sd = deviation(values);
  const double w = 3.5 * sd / std::cbrt(double(qMax<std::size_t>(1, values.size())));
  // Equal values, or fewer than two, have no deviation and so no width; 1 keeps the interval
  // usable for histogram().
  return w > 0 ? w : 1;
}

double normalCurve(double x, double mean, double deviation, int count, double interval) {
  if (!(deviation > 0)) return 0;
  const double z = (x - mean) / deviation;
  // The density is multiplied by count * interval, the total area of the bars, so that curve and
  // bars share one scale.
  return count * interval * std::exp(-z * z / 2) / (deviation * std::sqrt(2 * std::numbers::pi));
}

Box box(std::vector<double> values, BoxPlotMode mode) {
  Box b;
  if (values.empty()) return b;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  b.mean = mean(values);
  if (mode == BoxPlotMode::Normal) {
    b.median = medianOf(values, 0, n);
    const std::size_t half = n / 2;
    // With one value both halves are empty and medianOf() would return 0, so the value itself
    // serves as both quartiles. For 1 to 5, half is 2 and the quartiles are 1.5 and 4.5.
    b.lowerQuartile = n == 1 ? values[0] : medianOf(values, 0, half);
    b.upperQuartile = n == 1 ? values[0] : medianOf(values, n - half, half);
  } else {
    const auto rank = [&](double p) {
      return mode == BoxPlotMode::Exclusive ? (double(n) + 1) * p : (double(n) - 1) * p + 1;
    };
    b.lowerQuartile = atRank(values, rank(0.25));
    b.median = atRank(values, rank(0.5));
    b.upperQuartile = atRank(values, rank(0.75));
  }
  const double iqr = b.upperQuartile - b.lowerQuartile;
  // Inclusive quartiles of 1, 2, 3, 4, 100 are 2 and 4, so the fences are -1 and 7: 100 is an
  // outlier and the upper whisker ends at 4. A value exactly on a fence still belongs to the
  // whisker.
  const double lowFence = b.lowerQuartile - 1.5 * iqr, highFence = b.upperQuartile + 1.5 * iqr;
  b.minimum = b.maximum = b.median;
  bool first = true;
  for (double v : values) {
    if (v < lowFence || v > highFence) {
      b.outliers.push_back(v);
      continue;
    }
    b.minimum = first ? v : std::min(b.minimum, v);
    b.maximum = first ? v : std::max(b.maximum, v);
    first = false;
  }
  return b;
}

bool readsSpread(const CartesianSeries& s) {
  return s.errorBarType == ErrorBarType::StandardError || s.errorBarType == ErrorBarType::StandardDeviation;
}

ErrorExtent errorExtent(const CartesianSeries& s, const ErrorSpread& spread, double x, double y) {
  ErrorExtent e{y, y, x, x, y};
  double up = 0, down = 0, right = 0, left = 0;
  switch (s.errorBarType) {
    case ErrorBarType::Fixed:
      up = down = s.verticalErrorValue;
      right = left = s.horizontalErrorValue;
      break;
    case ErrorBarType::Percentage:
      up = down = std::abs(y) * s.verticalErrorValue / 100;
      right = left = std::abs(x) * s.horizontalErrorValue / 100;
      break;
    case ErrorBarType::StandardError: {
      // One count serves both axes, because ErrorSpread adds x and y together. The floor of 1
      // avoids dividing by zero for an empty spread.
      const double n = std::sqrt(double(qMax<std::size_t>(1, spread.y.count)));
      up = down = s.verticalErrorValue * spread.y.deviation() / n;
      right = left = s.horizontalErrorValue * spread.x.deviation() / n;
      break;
    }
    case ErrorBarType::StandardDeviation:
      // Only the vertical centre moves to the mean; the horizontal bar still extends from the
      // point's own x.
      e.centreY = spread.y.mean;
      up = down = s.verticalErrorValue * spread.y.deviation();
      right = left = s.horizontalErrorValue * spread.x.deviation();
      break;
    case ErrorBarType::Custom:
      up = s.verticalPositiveErrorValue, down = s.verticalNegativeErrorValue;
      right = s.horizontalPositiveErrorValue, left = s.horizontalNegativeErrorValue;
      break;
  }
  // Direction and mode only ever clear lengths, so they combine in either order: Plus with
  // Vertical leaves just the upward part.
  if (s.direction == ErrorBarDirection::Plus) down = left = 0;
  if (s.direction == ErrorBarDirection::Minus) up = right = 0;
  if (s.errorBarMode == ErrorBarMode::Horizontal) up = down = 0;
  if (s.errorBarMode == ErrorBarMode::Vertical) left = right = 0;
  e.low = e.centreY - down, e.high = e.centreY + up;
  e.left = x - left, e.right = x + right;
  return e;
}

CandleLook candle(double open, double close, std::optional<double> previousClose, bool solid) {
  if (solid) return {close > open, true};
  // With open 10, close 12 and previous close 13, the candle is not bull yet has an empty body. A
  // close equal to the open is filled.
  return {!previousClose || close > *previousClose, !(close > open)};
}

}  // namespace chart::stats
