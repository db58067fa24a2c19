#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

namespace chart {

class ChartView;

// Which way a swipe over the plot area went: towards the x axis' start or its end (on a
// horizontal x axis, a swipe from right to left goes towards the end).
enum class ChartSwipeDirection { Start, End };

// Passed to a chart's range-changed handler, which may replace the shown range; values in the
// axis' own units (dates: milliseconds since the epoch, categories: their index).
struct ActualRangeChangedArgs {
  QString axisName;
  Qt::Orientation orientation = Qt::Horizontal;
  double actualMin = 0, actualMax = 0;
  double visibleMin = 0, visibleMax = 0;
};

// The axes a zoom changes.
enum class ZoomMode { X, Y, XY };

// Zooming and panning settings and a handle that survives rebuilds: copies drive the view that
// currently shows a chart with this behaviour. A zoom factor is the share of an axis' whole range
// that shows (1: not zoomed); no gesture takes it below `maximumZoomLevel`.
class ZoomPanBehavior {
 public:
  ZoomPanBehavior();

  bool enablePinching = false;
  bool enableDoubleTapZooming = false;
  bool enableSelectionZooming = false;  // a long press, then a drag, draws the zoom rectangle
  bool enablePanning = false;
  bool enableMouseWheelZooming = false;
  ZoomMode zoomMode = ZoomMode::XY;
  double maximumZoomLevel = 0.01;
  double selectionRectBorderWidth = 1;
  std::optional<QColor> selectionRectBorderColor;  // default: the theme's axis line
  std::optional<QColor> selectionRectColor;        // default: the border colour, faint

  // Drive the view showing a chart with this behaviour, on the axes of the zoom mode.
  void zoomIn() const;
  void zoomOut() const;
  void reset() const;
  // Zooms to a factor around the middle of the shown range.
  void zoomByFactor(double factor) const;
  // Moves the shown range a tenth of its width: "left", "right", "top" or "bottom".
  void panToDirection(const QString& direction) const;

  // Used by ChartView.
  void attach(ChartView* view) const;

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};

}  // namespace chart
