#pragma once

#include <chart/core/painted_content.h>
#include <chart/core/types.h>
#include <chart/series/series.h>
#include <memory>
#include <vector>

namespace chart {

class ChartView;

enum class TrackballLineType { Vertical, Horizontal, None };
// Float all points: a tooltip beside each tracked point. Group all points: one tooltip listing them,
// placed along the line by the alignment. Nearest point: the tracked point nearest the pointer.
enum class TrackballDisplayMode { FloatAllPoints, NearestPoint, None, GroupAllPoints };
// Auto: a tracked point shows a marker where its series shows markers.
enum class TrackballVisibilityMode { Auto, Visible, Hidden };

// One point's tooltip of the trackball, which a position callback may rewrite before it shows:
// the header (the series name, else the point's x) and the label (its text; for an unnamed
// series of one value, the value). Without a callback the tooltip shows the series name above the
// label, or an unnamed series' "x : value"; with one, the label alone. With a format the label is
// the formatted text alone.
struct TrackballArgs {
  QString header;
  QString label;
  int seriesIndex = -1;
  int pointIndex = -1;
};

// The marker drawn on each tracked point.
struct TrackballMarkerSettings {
  TrackballVisibilityMode markerVisibility = TrackballVisibilityMode::Auto;
  Shape shape = Shape::Circle;
  double width = 8;
  double height = 8;
  double borderWidth = 2;
  std::optional<QColor> color;        // fill; default the chart's background
  std::optional<QColor> borderColor;  // default the point's colour
};

// A point the trackball tracks, as a template is given it.
struct TrackedPoint {
  int seriesIndex = -1;
  int pointIndex = -1;
  QString seriesName;
  QString x;     // as the x axis writes it
  double y = 0;  // the point's own value (a stacked point's, not its stack's)
  QColor color;  // the point's colour
  QPointF position;
};

// What a trackball template is given: in float-all and nearest-point modes one tracked point per
// call, in group-all mode every tracked point at once.
struct TrackballDetails {
  std::vector<TrackedPoint> points;
  TrackballDisplayMode mode = TrackballDisplayMode::FloatAllPoints;
};

// Trackball settings and a handle that survives rebuilds: a line across the plot at the x nearest
// a tap, following a drag, and one tooltip per visible series at its point there.
class TrackballBehavior {
 public:
  TrackballBehavior();

  bool enable = true;
  ActivationMode activationMode = ActivationMode::SingleTap;
  TrackballLineType lineType = TrackballLineType::Vertical;
  TrackballDisplayMode tooltipDisplayMode = TrackballDisplayMode::FloatAllPoints;
  // Group-all mode: the tooltip at the top (near), middle or bottom (far) of the line.
  ChartAlignment tooltipAlignment = ChartAlignment::Center;
  std::optional<QColor> lineColor;
  double lineWidth = 1;
  QList<qreal> lineDashArray;
  int decimalPlaces = 3;
  std::optional<QString> format;  // unset: "point.x : point.y" or the values one per line
  bool canShowMarker = true;      // the series' colour beside each tooltip's text
  TextStyle textStyle;
  TrackballMarkerSettings markerSettings;
  // After the touch ends: shown this long (ms), or for good with shouldAlwaysShow. A hide delay of
  // 0 leaves a tapped trackball up until the next tap (a click must leave something to read).
  int hideDelay = 0;
  bool shouldAlwaysShow = false;
  // Content the client paints in place of a tooltip's text, drawn on the tooltip's background.
  std::function<PaintedContent(const TrackballDetails&)> builder;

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
