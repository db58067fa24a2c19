#pragma once

#include <chart/core/types.h>
#include <memory>

namespace chart {

class ChartView;

enum class TrackballLineType { Vertical, Horizontal, None };
enum class TrackballDisplayMode { FloatAllPoints, NearestPoint, None };

// One point's tooltip of the trackball, which a position callback may rewrite before it shows:
// the header (the series name, else the point's x) and the label (its text; for an unnamed
// series of one value, the value). Without a callback the tooltip shows the series name above the
// label, or an unnamed series' "x : value"; with one, the label alone.
struct TrackballArgs {
  QString header;
  QString label;
  int seriesIndex = -1;
  int pointIndex = -1;
};

// Trackball settings and a handle that survives rebuilds: a line across the plot at the x nearest
// a tap, and one tooltip per visible series at its point there.
class TrackballBehavior {
 public:
  TrackballBehavior();

  bool enable = true;
  ActivationMode activationMode = ActivationMode::SingleTap;
  TrackballLineType lineType = TrackballLineType::Vertical;
  TrackballDisplayMode tooltipDisplayMode = TrackballDisplayMode::FloatAllPoints;
  std::optional<QColor> lineColor;
  double lineWidth = 1;
  QList<qreal> lineDashArray;
  int decimalPlaces = 3;
  std::optional<QString> format;  // unset: "point.x : point.y" or the values one per line
  bool canShowMarker = true;  // the series' colour beside each tooltip's text
  TextStyle textStyle;

  // Drive the trackball of the view currently showing a chart with this behaviour.
  void showByPixel(QPointF position) const;
  void hide() const;

  // Used by ChartView.
  void attach(ChartView* view) const;

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};

}  // namespace chart
