#pragma once

#include <chart/series/series.h>
#include <cmath>
#include <optional>
#include <vector>

// The arithmetic of the statistical and financial kinds, apart from any drawing.
namespace chart::stats {

double mean(const std::vector<double>& values);
// The sample standard deviation (n - 1); 0 for fewer than two values.
double deviation(const std::vector<double>& values);

// Mean and sample deviation of values given one at a time (Welford's running sums).
struct Moments {
  std::size_t count = 0;
  double mean = 0;
  double squares = 0;  // of the differences from the mean
  void add(double v) {
    ++count;
    const double d = v - mean;
    mean += d / double(count);
    squares += d * (v - mean);
  }
  double deviation() const { return count < 2 ? 0 : std::sqrt(squares / double(count - 1)); }
};

struct Bin {
  double from = 0;
  double to = 0;
  int count = 0;
};
// Bins of `interval` from the smallest value, each holding its lower bound; the largest value
// falls into the last bin.
std::vector<Bin> histogram(const std::vector<double>& values, double interval);
// Scott's rule, for a histogram without an interval of its own.
double defaultBinInterval(const std::vector<double>& values);
// The normal curve scaled to the counts of bins of `interval`: its height at x.
double normalCurve(double x, double mean, double deviation, int count, double interval);

struct Box {
  double minimum = 0, maximum = 0;  // whisker ends: the extreme values within 1.5 IQR
  double lowerQuartile = 0, median = 0, upperQuartile = 0, mean = 0;
  std::vector<double> outliers;
};
// Normal: quartiles are the medians of the lower and upper halves (the middle value of an odd
// count in neither). Exclusive and inclusive: the value at rank (n+1)p, and (n-1)p+1.
Box box(std::vector<double> values, BoxPlotMode mode);

struct ErrorExtent {
  double low = 0, high = 0;    // value axis
  double left = 0, right = 0;  // x axis
  double centreY = 0;          // where the bar stands (the mean for standard deviation)
};
// What the error bars of one series share: the spread of its points' x and y.
struct ErrorSpread {
  Moments x, y;
  void add(double px, double py) { x.add(px), y.add(py); }
};
// Whether the bars of `s` read the spread (standard error and deviation); the others are per point.
bool readsSpread(const CartesianSeries& s);
// The error bar of the point at (x, y), by the series' type, direction and values.
ErrorExtent errorExtent(const CartesianSeries& s, const ErrorSpread& spread, double x, double y);

struct CandleLook {
  bool bull = true;    // drawn in the bull colour
  bool filled = true;  // body filled
};
// Hollow candles: the colour by the close against the previous close (the first counts as
// above), the body empty when the close is above the open. Solid candles: both by close against open.
CandleLook candle(double open, double close, std::optional<double> previousClose, bool solid);

}  // namespace chart::stats
