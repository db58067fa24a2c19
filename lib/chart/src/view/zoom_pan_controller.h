#pragma once

#include <QPointF>
#include <QString>
#include <chart/view/chart_description.h>
#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QRectF;

namespace chart {

namespace zoom {
struct Window;
}
class ChartView;
class Scene;
struct Runtime;
struct Theme;
class ZoomPanBehavior;

// Zooming and panning of a ChartView's cartesian axes, on the axes of the zoom mode (all axes when
// the chart has no zoom behaviour): the shown windows kept in the view's runtime, the scene built
// anew for them, and the range-changed handler told.
class ZoomPanController {
 public:
  explicit ZoomPanController(ChartView& view);

  const ZoomPanBehavior* zoomBehavior() const;
  // Each returns false when a client handler deleted the view.
  bool panBy(QPointF pixels);
  bool reportRanges();
  void scaleAround(double scale, QPointF anchor);
  void zoomToRect(const QRectF& rect);
  void zoomBy(double scale);
  void zoomToFactor(double factor);
  void resetZoom();
  void panToDirection(const QString& direction);
  std::pair<double, double> visibleRange(bool xAxis) const;
  double zoomFactor(bool xAxis) const;
  void paintZoomRect(QPainter& p, const Theme& theme) const;

 private:
  void setWindows(const std::optional<zoom::Window>& x, const std::optional<zoom::Window>& y);

  ChartView& view_;
  const ChartDescription& description_;
  const std::unique_ptr<Runtime>& runtime_;
  std::unique_ptr<Scene>& scene_;
};

}  // namespace chart
