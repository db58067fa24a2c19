#pragma once

#include <chart/core/painted_content.h>
#include <chart/core/types.h>
#include <memory>

namespace chart {

class ChartView;

// What a tooltip shows; a render callback may rewrite header and text before it appears.
struct TooltipArgs {
  QString header;
  QString text;
  int seriesIndex = -1;
  int pointIndex = -1;
  QPointF location;
  QString x{};   // the point's x as its axis writes it
  double y = 0;  // its value; a waterfall sum's is its running total
};

// Tooltip settings and a handle that survives rebuilds: copies share the view they drive.
class TooltipBehavior {
 public:
  TooltipBehavior();

  bool enable = true;
  ActivationMode activationMode = ActivationMode::SingleTap;
  std::optional<QString> header;  // unset: the series name
  std::optional<QString> format;  // unset: "point.x : point.y"; also series.name, point.percentage
  int decimalPlaces = 3;
  bool canShowMarker = true;
  int duration = 3000;  // ms shown
  int animationDuration = 350;
  bool shouldAlwaysShow = false;
  std::optional<QColor> color;
  std::optional<QColor> borderColor;
  double borderWidth = 0;
  double opacity = 1;
  TextStyle textStyle;
  // Content the client paints in place of header and text, given what the tooltip would show;
  // drawn on the tooltip's background colour.
  std::function<PaintedContent(const TooltipArgs&)> builder;

  // Drive the tooltip of the view currently showing a chart with this behaviour.
  void show(int seriesIndex, int pointIndex) const;
  void showByPixel(QPointF position) const;
  void hide() const;

  // Used by ChartView.
  void attach(ChartView* view) const;
  bool sameHandle(const TooltipBehavior& other) const { return link_ == other.link_; }

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};

}  // namespace chart
