#pragma once

#include <QRectF>
#include <chart/core/types.h>

namespace chart {

// Passed to a chart's data-label tap handler.
struct DataLabelTapArgs {
  int seriesIndex = -1;
  int pointIndex = -1;  // in drawn order
  QString text;         // as shown
  QPointF position;     // of the tap, in the view
};

// Passed to a chart's axis-label tap handler.
struct AxisLabelTapArgs {
  QString axisName;  // the axis' name; "primaryXAxis" or "primaryYAxis" for the primary axes
  QString text;      // as shown
  double value = 0;  // number, category index or milliseconds since the epoch
};

// Passed to a chart's legend-item render handler before the legend is laid out; it may rewrite
// the item's text, colour and icon.
struct LegendRenderArgs {
  QString text;
  int seriesIndex = -1;
  int pointIndex = -1;  // circular charts: the item's point
  QColor color;
  std::optional<Shape> iconType;  // unset: the series-type icon
};

}  // namespace chart
