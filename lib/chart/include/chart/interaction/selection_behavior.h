#pragma once

#include <chart/core/types.h>
#include <memory>

namespace chart {

class ChartView;

// What a tap selects in a cartesian chart: the one point tapped.
enum class SelectionType { Point };

// Passed to a chart's selection-changed handler.
struct SelectionArgs {
  int seriesIndex = -1;
  int pointIndex = -1;
  bool selected = false;
};

// Selection settings and a handle that survives rebuilds. In circular, funnel and pyramid charts
// copies share the selected point, so a new behaviour starts with nothing selected; a cartesian
// chart's view keeps its selection itself, whatever behaviour object each build brings. A tap
// selects one point; with toggling, a tap on the selected point clears it. Unselected points are
// drawn at `unselectedOpacity` while one is selected.
class SelectionBehavior {
 public:
  SelectionBehavior();

  bool enable = false;
  bool toggleSelection = true;
  std::optional<QColor> selectedColor;
  std::optional<QColor> unselectedColor;
  double selectedOpacity = 1;
  double unselectedOpacity = 0.5;

  // The selected point, if any.
  std::optional<PointRef> selected() const;
  // Selects a point (or clears it, toggling) as a tap would; the view showing the chart repaints.
  void selectDataPoints(int pointIndex, int seriesIndex = 0) const;
  void clear() const;

  // Used by ChartView: applies a tap on a point and tells whether the selection changed.
  bool tap(PointRef ref) const;
  void attach(ChartView* view) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace chart
