/*
 * Computes the value lines of technical indicators from price and volume arrays. computeIndicator
 * picks the formula by type, and the formulas share three averages: moving, exponential and
 * Wilder's. Each computed line has one entry per close, with NaN where no value exists, so results
 * stay aligned with the source's points. Lines an indicator does not use are left unset. The high,
 * low and volume arrays are read at the index of the close and must be as long wherever a formula
 * uses them.
 */
#include "indicator/indicator_values.h"

#include <cmath>
#include <limits>

namespace chart {
namespace {

// NaN compares unequal even to itself, so test with isnan. It also carries through arithmetic,
// which saves macd a check.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
using Line = std::vector<double>;

// Mean of the last n values, none until n values are there.
Line movingAverage(const Line& v, int n) {
  Line out(v.size(), kNone);
  if (n < 1) return out;
  double sum = 0;
  int defined = 0;  // of the window, so a missing value stays out of every mean it falls in
  for (std::size_t t = 0; t < v.size(); ++t) {
    if (!std::isnan(v[t])) sum += v[t], ++defined;
    // Drops the value that leaves the window, so each step costs the same for any n. With n = 3,
    // the values 1, 2, 3, 7 give none, none, 2, 4.
    if (t >= std::size_t(n) && !std::isnan(v[t - n])) sum -= v[t - n], --defined;
    if (defined == n) out[t] = sum / n;
  }
  return out;
}

// Seeded with the mean of the first n values from the first defined one, then α = 2/(n+1).
Line exponentialAverage(const Line& v, int n) {
  Line out(v.size(), kNone);
  if (n < 1) return out;
  // Missing values at the front are skipped, which macd needs for its signal line, as its input
  // starts late.
  std::size_t first = 0;
  while (first < v.size() && std::isnan(v[first])) ++first;
  const std::size_t seed = first + std::size_t(n) - 1;
  if (seed >= v.size()) return out;
  double sum = 0;
  for (std::size_t t = first; t <= seed; ++t) sum += v[t];
  out[seed] = sum / n;
  const double alpha = 2.0 / (n + 1);
  // With n = 3, alpha is 0.5, so 1, 2, 3, 6 seeds 2 and continues with 4. Each value builds on the
  // one before, so a missing input leaves the rest of the line missing.
  for (std::size_t t = seed + 1; t < v.size(); ++t) out[t] = alpha * v[t] + (1 - alpha) * out[t - 1];
  return out;
}

// Wilder's smoothing: the plain mean of the n values ending at `seed`, then
// (previous × (n − 1) + current) / n.
Line wilder(const Line& v, int n, std::size_t seed) {
  Line out(v.size(), kNone);
  // The last test keeps the unsigned start index below from wrapping under zero.
  if (n < 1 || seed >= v.size() || seed + 1 < std::size_t(n)) return out;
  double sum = 0;
  for (std::size_t t = seed + 1 - std::size_t(n); t <= seed; ++t) sum += v[t];
  out[seed] = sum / n;
  // With n = 3, a previous 2 and a current 5 give (2 * 2 + 5) / 3 = 3.
  for (std::size_t t = seed + 1; t < v.size(); ++t) out[t] = (out[t - 1] * (n - 1) + v[t]) / n;
  return out;
}

void bollinger(const TechnicalIndicator& ind, const Line& close, IndicatorValues& out) {
  const int n = ind.period;
  out.signal = movingAverage(close, n);
  out.upper.assign(close.size(), kNone);
  out.lower.assign(close.size(), kNone);
  for (std::size_t t = 0; t < close.size(); ++t) {
    if (std::isnan(out.signal[t])) continue;
    double squares = 0;
    // The signal is defined only from index n - 1 on and only over complete windows, so the start
    // cannot wrap and no close in the window is missing.
    for (std::size_t k = t + 1 - std::size_t(n); k <= t; ++k)
      squares += (close[k] - out.signal[t]) * (close[k] - out.signal[t]);
    // Divides by n, not n - 1. Closes 2, 4, 6 have mean 4 and squares 8; with a factor of 2 the
    // bands lie about 3.27 either side.
    const double deviation = std::sqrt(squares / n) * ind.standardDeviation;
    out.upper[t] = out.signal[t] + deviation;
    out.lower[t] = out.signal[t] - deviation;
  }
}

Line rsi(const Line& close, int n) {
  Line out(close.size(), kNone);
  // n steps need n + 1 closes.
  if (n < 1 || close.size() <= std::size_t(n)) return out;
  // Gains and losses of each step, from the step into point 1 on.
  Line gains(close.size(), 0), losses(close.size(), 0);
  for (std::size_t t = 1; t < close.size(); ++t) {
    const double change = close[t] - close[t - 1];
    // Both comparisons are false for NaN, so a missing close has to be passed on explicitly or it
    // would count as no change.
    gains[t] = change > 0 ? change : (std::isnan(change) ? kNone : 0);
    losses[t] = change < 0 ? -change : (std::isnan(change) ? kNone : 0);
  }
  // Seeded at n: the mean of the first n steps.
  const Line g = wilder(gains, n, std::size_t(n)), l = wilder(losses, n, std::size_t(n));
  for (std::size_t t = std::size_t(n); t < close.size(); ++t) {
    if (std::isnan(g[t]) || std::isnan(l[t])) continue;
    // Without losses the ratio would divide by zero, so the result is set to 100. An average gain
    // of 3 against a loss of 1 gives 75.
    out[t] = l[t] == 0 ? 100 : 100 - 100 / (1 + g[t] / l[t]);
  }
  return out;
}

void stochastic(const TechnicalIndicator& ind, const IndicatorInput& in, IndicatorValues& out) {
  const int n = ind.period;
  Line raw(in.close.size(), kNone);
  for (std::size_t t = 0; n >= 1 && t < in.close.size(); ++t) {
    // Waits for a full window, which also keeps the start index below from wrapping.
    if (t + 1 < std::size_t(n)) continue;
    double highest = -std::numeric_limits<double>::infinity(), lowest = -highest;
    for (std::size_t k = t + 1 - std::size_t(n); k <= t; ++k)
      highest = std::fmax(highest, in.high[k]), lowest = std::fmin(lowest, in.low[k]);
    // A window without range gives the middle rather than a division by zero.
    raw[t] = highest > lowest ? 100 * (in.close[t] - lowest) / (highest - lowest) : 50;
    if (std::isnan(in.close[t])) raw[t] = kNone;
  }
  // The raw line is smoothed once for the signal, and the signal once more for the period line.
  out.signal = movingAverage(raw, ind.kPeriod);
  out.period = movingAverage(out.signal, ind.dPeriod);
}

void macd(const TechnicalIndicator& ind, const Line& close, IndicatorValues& out) {
  const Line fast = exponentialAverage(close, ind.shortPeriod), slow = exponentialAverage(close, ind.longPeriod);
  out.macd.assign(close.size(), kNone);
  // Undefined until both averages have started. Periods 12 and 26 start this line at index 25, and
  // a signal period of 9 starts the signal and histogram at 33.
  for (std::size_t t = 0; t < close.size(); ++t) out.macd[t] = fast[t] - slow[t];
  out.signal = exponentialAverage(out.macd, ind.period);
  out.histogram.assign(close.size(), kNone);
  for (std::size_t t = 0; t < close.size(); ++t) out.histogram[t] = out.macd[t] - out.signal[t];
}

// The ratio form: 100 × C(t) / C(t − n); none where the earlier close is zero.
Line momentum(const Line& close, int n) {
  Line out(close.size(), kNone);
  // The test of n sits in the loop condition because a negative n converts to a huge start index.
  for (std::size_t t = std::size_t(n); n >= 1 && t < close.size(); ++t)
    if (close[t - std::size_t(n)] != 0) out[t] = 100 * close[t] / close[t - std::size_t(n)];
  return out;
}

Line atr(const IndicatorInput& in, int n) {
  Line range(in.close.size(), kNone);
  for (std::size_t t = 0; t < in.close.size(); ++t) {
    range[t] = in.high[t] - in.low[t];
    if (t > 0)
      range[t] =
          std::fmax(range[t], std::fmax(std::abs(in.high[t] - in.close[t - 1]), std::abs(in.low[t] - in.close[t - 1])));
  }
  return n >= 1 ? wilder(range, n, std::size_t(n) - 1) : Line(in.close.size(), kNone);
}

Line accumulationDistribution(const IndicatorInput& in) {
  Line out(in.close.size(), kNone);
  double total = 0;
  for (std::size_t t = 0; t < in.close.size(); ++t) {
    const double span = in.high[t] - in.low[t];
    // High 20, low 10, close 18 and volume 100 add (8 - 2) / 10 * 100 = 60. A bar without range
    // adds nothing.
    const double flow = span != 0 ? ((in.close[t] - in.low[t]) - (in.high[t] - in.close[t])) / span * in.volume[t] : 0;
    // A running total, so a missing value leaves all later entries missing.
    total += flow;
    out[t] = total;
  }
  return out;
}

}  // namespace

int IndicatorValues::firstIndex(const std::vector<double>& line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!std::isnan(line[i])) return int(i);
  // No entry is defined, or the line is empty.
  return -1;
}

IndicatorValues computeIndicator(const TechnicalIndicator& ind, const IndicatorInput& in) {
  IndicatorValues out;
  const Line& close = in.close;
  switch (ind.type) {
    case IndicatorType::Sma: out.signal = movingAverage(close, ind.period); break;
    case IndicatorType::Ema: out.signal = exponentialAverage(close, ind.period); break;
    // Averaging twice delays the start twice: with period 3 the first value is at index 4.
    case IndicatorType::Tma: out.signal = movingAverage(movingAverage(close, ind.period), ind.period); break;
    case IndicatorType::Bollinger: bollinger(ind, close, out); break;
    case IndicatorType::Rsi: out.signal = rsi(close, ind.period); break;
    case IndicatorType::Stochastic: stochastic(ind, in, out); break;
    case IndicatorType::Macd: macd(ind, close, out); break;
    case IndicatorType::Momentum: out.signal = momentum(close, ind.period); break;
    case IndicatorType::Atr: out.signal = atr(in, ind.period); break;
    case IndicatorType::AccumulationDistribution: out.signal = accumulationDistribution(in); break;
  }
  return out;
}

}  // namespace chart
