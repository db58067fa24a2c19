#pragma once

#include <optional>
#include <utility>
#include <vector>

class QLocale;
class QRectF;

namespace chart {

struct Axis;
struct AxisData;
class AxisScale;
struct CartesianChart;
class CartesianScene;
class Frame;
struct SeriesGeom;
class StackFeed;

// The layout and scales stages of a cartesian scene: the plot rectangle left by the axes' labels
// and titles, and each axis' whole and shown range, interval and labels, placed along the plot.
class CartesianAxisLayout {
 public:
  explicit CartesianAxisLayout(CartesianScene& scene);

  void layoutAxes();

  // The gap between an axis' ticks and its labels.
  static constexpr double kLabelGap = 4;
  // The room an axis takes beside the plot: ticks, labels and title.
  static double axisExtent(const AxisScale& s, bool horizontal);
  // Label rectangles along the axis from `edge` outwards, hiding those that overlap or leave the chart.
  static void placeLabels(AxisScale& s, bool horizontal, double edge, bool opposed, const QRectF& bounds);
  // The pixel where an axis' line runs: at its crossing value on the other axis, else at the plot's edge.
  static double axisLinePx(const AxisScale& s, const AxisScale& other, bool horizontal, const QRectF& plot);

 private:
  // An axis built over its whole range, then over the part shown where it is zoomed or panned.
  void buildScale(AxisScale& s, const Axis& axis, const AxisData& data, double length, bool xAxis);
  // The part of an axis' whole range to show: auto-scrolled to new data, zoomed or panned, or
  // as described; unset: all of it.
  std::optional<std::pair<double, double>> shownPart(const AxisScale& whole, bool xAxis);
  // The y data of the points inside the shown x range, for a y axis anchored to them.
  AxisData anchoredY() const;

  CartesianScene& scene_;
  const CartesianChart& chart_;
  const QLocale& locale_;
  const QRectF& bounds_;
  const bool& transposed_;
  const Frame& frame_;
  QRectF& plot_;
  const AxisData& xd_;
  const AxisData& yd_;
  AxisScale& xs_;
  AxisScale& ys_;
  const std::vector<AxisData>& extraData_;
  std::vector<AxisScale>& extraScales_;
  std::vector<double>& extraOffsets_;
  const std::vector<SeriesGeom>& series_;
  const std::vector<StackFeed>& stacks_;
  const std::optional<std::pair<double, double>>& xVisible_;
  const std::optional<std::pair<double, double>>& yVisible_;
  const std::optional<double>& autoScrolledTo_;
  bool& autoScrolled_;
};

}  // namespace chart
