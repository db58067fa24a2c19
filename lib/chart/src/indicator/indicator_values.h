#pragma once

#include <chart/indicator/technical_indicator.h>
#include <vector>

namespace chart {

// The source series' values an indicator reads, one entry per point; NaN where missing.
struct IndicatorInput {
  std::vector<double> high, low, close, volume;
};

// An indicator's lines, each with one entry per source point (empty when the type has no such
// line), NaN before its first defined index and wherever a missing input reaches it.
struct IndicatorValues {
  std::vector<double> signal;     // the main line: the average, RSI, %K, MACD signal, momentum, ATR, A/D
  std::vector<double> upper;      // Bollinger
  std::vector<double> lower;      // Bollinger
  std::vector<double> period;     // Stochastic %D
  std::vector<double> macd;       // MACD line
  std::vector<double> histogram;  // MACD line less its signal

  // The index of a line's first value; -1 when it has none.
  static int firstIndex(const std::vector<double>& line);
};

// The standard definitions; periods below 1 give no values.
IndicatorValues computeIndicator(const TechnicalIndicator& indicator, const IndicatorInput& input);

}  // namespace chart
