#pragma once

#include <chart/core/types.h>

namespace chart {

// A stretch of an axis' range filled behind (or over) the series, with a text. Positions are in
// the axis' values: numbers, category indexes (category n spans n - 0.5 to n + 0.5) or
// milliseconds since the epoch.
struct PlotBand {
  bool isVisible = true;
  std::optional<double> start;  // unset: the axis' minimum
  std::optional<double> end;    // unset: the axis' maximum
  // On the other axis: the band covers only this part of the plot (a segment).
  std::optional<double> associatedAxisStart;
  std::optional<double> associatedAxisEnd;
  QColor color = QColor(0x80, 0x80, 0x80);
  double opacity = 1;
  QColor borderColor = Qt::transparent;
  double borderWidth = 2;
  QString text;
  TextStyle textStyle;
  double textAngle = 0;            // degrees, clockwise
  double verticalTextPadding = 0;  // logical pixels above the band's middle; negative: below
  // Repeats every `repeatEvery` (in axis units, dates: in the axis' interval type) until
  // `repeatUntil`, each copy `size` wide when set (else end - start).
  bool isRepeatable = false;
  double repeatEvery = 1;
  std::optional<double> repeatUntil;
  std::optional<double> size;
  bool shouldRenderAboveSeries = false;
};

enum class AxisBorderType { Rectangle, WithoutTopAndBottom };

struct AxisBorder {
  double width = 0;
  std::optional<QColor> color;
  AxisBorderType type = AxisBorderType::Rectangle;
};

// A label under the ordinary labels that groups a range of them; level 0 is nearest the axis.
// start and end are category texts, numbers or dates.
struct MultiLevelLabel {
  XValue start;
  XValue end;
  QString text;
  int level = 0;
};

}  // namespace chart
