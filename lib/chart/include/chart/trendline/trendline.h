#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace chart {

// Least squares over the series' points; on a category axis x is the point's 1-based position.
enum class TrendlineType { Linear };

// What one fit found: the slope list (one number for a line), the intercept and R².
struct TrendlineRenderParams {
  std::vector<double> slope;
  double intercept = 0;
  double rSquaredValue = 0;
  int seriesIndex = -1;
  int trendlineIndex = -1;
};

// A fitted line over a series, drawn from its first to its last x, extended by the forecasts
// (in x units: positions on a category axis, milliseconds on a date axis).
struct Trendline {
  TrendlineType type = TrendlineType::Linear;
  QString name;  // empty: "Linear"
  bool isVisible = true;
  QColor color = QColor(0x21, 0x96, 0xF3);
  double width = 2;
  double opacity = 1;
  QList<qreal> dashArray;  // dash and gap lengths in logical pixels
  double forwardForecast = 0;
  double backwardForecast = 0;
  bool enableTooltip = true;  // shown where the chart has a tooltip
  // Told each fit once, after the chart is laid out for a new description or size (never from a
  // paint, and never while the chart is being built).
  std::function<void(const TrendlineRenderParams&)> onRenderDetailsUpdate;
};

}  // namespace chart
