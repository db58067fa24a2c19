#pragma once

#include <chart/core/types.h>
#include <chart/legend/legend_item_builder.h>

namespace chart {

enum class LegendPosition { Auto, Top, Bottom, Left, Right };
enum class LegendOverflow { Scroll, Wrap, None };
enum class LegendOrientation { Auto, Horizontal, Vertical };

// Passed to the legend tap callback; clearing toggle keeps the visibility as it is.
struct LegendTapArgs {
  int seriesIndex = -1;
  int pointIndex = -1;  // circular charts: the point of the item
  bool toggle = true;
};

struct Legend {
  bool visible = false;
  LegendPosition position = LegendPosition::Auto;  // cartesian: bottom; circular: right when wide, else bottom
  LegendOverflow overflowMode = LegendOverflow::Scroll;
  LegendOrientation orientation = LegendOrientation::Auto;  // horizontal at top and bottom
  QString height;  // at most this share ("50%") or logical pixels ("120") of the chart; default "30%"
  QString width;   // the same across, for left and right legends
  TextStyle textStyle;
  double padding = 10;  // between icon and text, and around the legend
  double iconWidth = 12;
  double iconHeight = 12;
  double opacity = 1;       // of the icons
  double itemPadding = 15;  // between items
  bool toggleSeriesVisibility = true;
  std::function<void(LegendTapArgs&)> onTap;
  std::optional<LegendItemBuilder> itemBuilder;
  // Behind and round the items; none by default. A framed legend keeps its items off the frame.
  std::optional<QColor> backgroundColor;
  std::optional<QColor> borderColor;
  double borderWidth = 0;
};

}  // namespace chart
