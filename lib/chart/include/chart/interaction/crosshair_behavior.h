#pragma once

#include <chart/core/types.h>
#include <memory>

namespace chart {

class ChartView;

enum class CrosshairLineType { Both, Vertical, Horizontal, None };

// Crosshair settings and a handle that survives rebuilds: lines through the touched position
// across the plot, following a drag, and on each axis whose interactive tooltip is enabled the
// value there as that axis labels it.
class CrosshairBehavior {
 public:
  CrosshairBehavior();

  bool enable = true;
  ActivationMode activationMode = ActivationMode::SingleTap;
  CrosshairLineType lineType = CrosshairLineType::Both;
  std::optional<QColor> lineColor;
  double lineWidth = 1;
  QList<qreal> lineDashArray;
  // After the touch ends: shown this long (ms), or for good with shouldAlwaysShow; 0 leaves a
  // tapped crosshair up until the next tap.
  int hideDelay = 0;
  bool shouldAlwaysShow = false;

  // Drive the crosshair of the view currently showing a chart with this behaviour.
  void showByPixel(QPointF position) const;
  void hide() const;

  // Used by ChartView.
  void attach(ChartView* view) const;

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};

}  // namespace chart
