#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace chart {

enum class IndicatorType { Sma, Ema, Tma, Bollinger, Rsi, Stochastic, Macd, Momentum, Atr, AccumulationDistribution };
// What a MACD indicator draws: its line with the histogram, or either alone.
enum class MacdType { Both, Line, Histogram };

// A technical indicator of a chart, computed from the financial series named by seriesName (close;
// Stochastic and ATR also high and low; A/D also volume) and drawn as lines over the plot.
// Periods are whole numbers of points; an indicator without enough points draws nothing.
struct TechnicalIndicator {
  IndicatorType type = IndicatorType::Sma;
  QString name;        // the legend's text; empty: the indicator's short name
  QString seriesName;  // the source series, by name
  // A named vertical axis of the chart's axis list the indicator is drawn against; empty: the primary one.
  QString yAxisName;
  bool visible = true;
  bool visibleInLegend = true;

  int period = 14;            // the look-back of every type but A/D; MACD: its signal line's period
  int standardDeviation = 2;  // Bollinger: the band's half-width in population standard deviations
  int kPeriod = 3;            // Stochastic: the %K smoothing (signal line)
  int dPeriod = 3;            // Stochastic: the %D smoothing of %K (period line)
  int shortPeriod = 12;       // MACD: the fast average
  int longPeriod = 26;        // MACD: the slow average
  MacdType macdType = MacdType::Both;
  double overBought = 80;  // RSI and Stochastic
  double overSold = 20;
  bool showZones = true;  // RSI and Stochastic: the levels' lines and the zone between them

  QColor signalLineColor = QColor(0x21, 0x96, 0xF3);
  double signalLineWidth = 2;
  QList<qreal> dashArray;                            // of the signal line, in logical pixels; empty: solid
  QColor upperLineColor = QColor(0xF4, 0x43, 0x36);  // Bollinger upper line; RSI and Stochastic overbought line
  double upperLineWidth = 2;
  QColor lowerLineColor = QColor(0x4C, 0xAF, 0x50);  // Bollinger lower line; RSI and Stochastic oversold line
  double lowerLineWidth = 2;
  QColor bandColor = QColor(0x9E, 0x9E, 0x9E, 0x40);  // Bollinger: between the upper and lower lines
  QColor zoneColor = QColor(0x9E, 0x9E, 0x9E, 0x30);  // RSI and Stochastic: between the levels
  QColor periodLineColor = QColor(0xFF, 0xEB, 0x3B);  // Stochastic %D
  double periodLineWidth = 2;
  QColor macdLineColor = QColor(0xFF, 0x98, 0x00);
  double macdLineWidth = 2;
  QColor macdHistogramPositiveColor = QColor(0x4C, 0xAF, 0x50);
  QColor macdHistogramNegativeColor = QColor(0xF4, 0x43, 0x36);
  QColor centerLineColor = QColor(0xF4, 0x43, 0x36);  // Momentum: the line at 100
  double centerLineWidth = 2;

  int animationDuration = 1500;  // first show, ms; 0 for none
  int animationDelay = 0;

  TechnicalIndicator() = default;
  explicit TechnicalIndicator(IndicatorType t) : type(t) {}
};

}  // namespace chart
