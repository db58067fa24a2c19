#pragma once

#include <chart/core/types.h>

namespace chart {

// An axis' tooltip of the crosshair: the value at the crosshair's line, on the axis.
struct InteractiveTooltip {
  bool enable = true;
  std::optional<QColor> color;  // default the theme's tooltip fill
  std::optional<QColor> borderColor;
  double borderWidth = 0;
  TextStyle textStyle;    // colour default the theme's tooltip text
  int decimalPlaces = 3;  // numbers beyond the axis' own label decimals
};

}  // namespace chart
