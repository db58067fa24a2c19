#pragma once

#include <chart/axis/plot_band.h>
#include <chart/core/types.h>
#include <chart/interaction/interactive_tooltip.h>
#include <vector>

namespace chart {

// Logarithmic: powers of a base at equal steps. DateTimeCategory: one equal slot per point, in data
// order, labelled with its date.
enum class AxisKind { Numeric, Category, DateTime, Logarithmic, DateTimeCategory };
enum class RangePadding { Auto, None, Normal, Round, Additional };
enum class TickPosition { Outside, Inside };
enum class NumberNotation { Plain, CompactShort, CompactLong };
enum class DateIntervalType { Auto, Years, Months, Days, Hours, Minutes, Seconds, Milliseconds };
// What happens to labels that would overlap: hidden, left to overlap, broken into lines that fit
// their slot, set in alternating rows, or turned.
enum class AxisLabelIntersectAction { Hide, None, Wrap, MultipleRows, Rotate45, Rotate90 };
enum class LabelPlacement { BetweenTicks, OnTicks };
enum class EdgeLabelPlacement { None, Shift, Hide };

struct LineStyle {
  double width = 1;
  std::optional<QColor> color;
};

struct TickStyle {
  double size = 5;
  double width = 1;
  std::optional<QColor> color;
};

struct AxisTitle {
  QString text;
  TextStyle textStyle;
};

// Passed to an axis-label render callback, which may rewrite the text.
struct AxisLabelArgs {
  QString text;
  double value = 0;  // number, category index or milliseconds since the epoch
  AxisKind kind = AxisKind::Numeric;
  QString axisName;     // the axis' name; empty for the primary axes
  TextStyle textStyle;  // the style the label is drawn in; a callback may change it
};

struct Axis {
  AxisKind kind = AxisKind::Numeric;
  bool visible = true;
  AxisTitle title;
  std::optional<double> minimum;  // DateTime axes: milliseconds since the epoch
  std::optional<double> maximum;
  std::optional<double> interval;  // DateTime axes: in units of intervalType
  DateIntervalType intervalType = DateIntervalType::Auto;
  RangePadding rangePadding = RangePadding::Auto;
  int maximumLabels = 3;  // per 100 logical pixels, for the automatic interval
  QString labelFormat;    // such as "{value}%"; empty: the value alone
  QString numberFormat;   // a decimal pattern such as "#.##"; empty: as many decimals as the interval needs
  NumberNotation notation = NumberNotation::Plain;
  QString dateFormat;  // an ICU skeleton such as "MMMd" (reads "Jan 11"); empty: chosen by the interval
  TextStyle labelStyle;
  AxisLabelIntersectAction labelIntersectAction = AxisLabelIntersectAction::Hide;
  LabelPlacement labelPlacement = LabelPlacement::BetweenTicks;  // category axes
  EdgeLabelPlacement edgeLabelPlacement = EdgeLabelPlacement::None;
  // Where this axis crosses the other one, in the other axis' values; unset: at its edge.
  std::optional<double> crossesAt;
  // With crossesAt: labels beside the moved axis line, else at the plot's edge.
  bool placeLabelsNearAxisLine = true;
  LabelPosition labelPosition = LabelPosition::Outside;
  LineStyle axisLine;
  LineStyle majorGridLines{0.7, {}};
  TickStyle majorTickLines;
  TickPosition tickPosition = TickPosition::Outside;
  int minorTicksPerInterval = 0;
  TickStyle minorTickLines{3, 0.7, {}};
  LineStyle minorGridLines{0.5, {}};
  bool inversed = false;
  bool opposedPosition = false;
  std::function<void(AxisLabelArgs&)> onLabelRender;
  // Extra axes in the chart's axis list are found by name: series bind to them with it.
  QString name;
  double logBase = 10;  // logarithmic axes; their interval counts powers of it
  // Category axes: the n-th point of every series takes the n-th slot; the slot's label joins
  // the texts that fall in it with ", ".
  bool arrangeByIndex = false;
  double labelRotation = 0;                 // degrees, clockwise
  std::optional<double> maximumLabelWidth;  // longer labels are elided to it
  // An ICU pattern used as it stands (not as a skeleton); wins over dateFormat.
  QString datePattern;
  std::vector<PlotBand> plotBands;
  // A frame round each label's slot, from the plot's edge past the labels.
  AxisBorder border;
  std::vector<MultiLevelLabel> multiLevelLabels;
  AxisBorder multiLevelLabelBorder{1, {}, AxisBorderType::Rectangle};
  // The crosshair's tooltip on this axis.
  InteractiveTooltip interactiveTooltip;
  // Zooming and panning. The range shown (all of it when unset), applied at every description.
  std::optional<double> visibleMinimum;
  std::optional<double> visibleMaximum;
  // Off: a zoomed axis keeps the interval of its whole range.
  bool enableAutoIntervalOnZooming = true;
  // A value axis whose range spans the points inside the shown x range.
  bool anchorRangeToVisiblePoints = false;
  // Shows the last this much of the range (date-time axes: in units of the delta type, Auto:
  // seconds) until a pan moves it; data reaching further put it back at the end.
  std::optional<double> autoScrollingDelta;
  DateIntervalType autoScrollingDeltaType = DateIntervalType::Auto;

  Axis() = default;
  explicit Axis(AxisKind k) : kind(k) {}
};

}  // namespace chart
