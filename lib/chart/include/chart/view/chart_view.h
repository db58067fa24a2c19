#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chart/core/clock.h>
#include <chart/view/chart_description.h>
#include <memory>

namespace chart {

class InteractionController;
class Scene;
class TrackingController;
class ZoomPanController;
struct Runtime;

// Shows one chart description and keeps what lives between descriptions: first-show animations
// (once per series), legend visibility toggles, the shown tooltip, a pending tap. Series are matched
// by key, else by position; a new chart key drops that state. A description without a locale takes
// the one a parent gave the widget with setLocale.
class ChartView : public QWidget {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  void setChart(ChartDescription description);
  const ChartDescription& chart() const { return description_; }
  // The data behind the series' mappers changed: re-read it.
  void notifyDataChanged();
  // Points were only added at the ends of the series' lists: while the axes keep their range,
  // only the new points are read and drawn in; otherwise as notifyDataChanged().
  void notifyDataAppended();
  // A position in the view as values of a cartesian series' axes (ChartSeriesController).
  std::optional<QPointF> pixelToPoint(int seriesIndex, QPointF position) const;
  void setClock(std::shared_ptr<Clock> clock);
  Clock& clock() const { return *clock_; }

  // Tooltip driving (also reached through TooltipBehavior).
  void showTooltip(int seriesIndex, int pointIndex);
  void showTooltipAt(QPointF position);
  void hideTooltip();
  bool isTooltipShown() const;
  QString tooltipHeader() const;
  QString tooltipText() const;

  // Trackball driving (also reached through TrackballBehavior): the texts of its tooltips, one per
  // series, as shown.
  void showTrackballAt(QPointF position);
  void hideTrackball();
  QStringList trackballTexts() const;
  bool isTrackballShown() const;
  // The points the trackball tracks, one per series.
  std::vector<TrackedPoint> trackballPoints() const;

  // Crosshair driving (also reached through CrosshairBehavior): the texts of its axis tooltips,
  // horizontal axis first, as shown.
  void showCrosshairAt(QPointF position);
  void hideCrosshair();
  bool isCrosshairShown() const;
  QStringList crosshairAxisTexts() const;

  std::optional<PointRef> pointAt(QPointF position) const;
  // A cartesian chart's selected points (drawn order), and a change to them as a tap would make
  // (the selection-changed handler is not called).
  QList<PointRef> selectedPoints() const;
  void selectPoint(PointRef ref);
  void clearSelection();
  // Series (cartesian) or point (circular) visibility after legend toggles.
  bool isSeriesVisible(int seriesIndex) const;
  bool isPointVisible(int pointIndex) const;

  // A cartesian chart's x or y axis range as shown now (moving while an axis animation runs), in
  // the axis' own units.
  std::pair<double, double> shownAxisRange(bool xAxis) const;

  // Zooming and panning (also reached through ZoomPanBehavior), on the axes of the chart's zoom
  // mode: scaled around the middle (2: half as wide), to a zoom factor, back to the whole range,
  // or moved a tenth of the shown range ("left", "right", "top", "bottom").
  void zoomBy(double scale);
  void zoomToFactor(double factor);
  void resetZoom();
  void panToDirection(const QString& direction);
  // A cartesian axis' shown range in its values (dates: milliseconds) and its zoom factor.
  std::pair<double, double> visibleRange(bool xAxis) const;
  double zoomFactor(bool xAxis) const;
  // A cartesian chart's plot area in the view.
  QRectF plotArea() const;
  // The zoom rectangle while a long press and drag draw it.
  std::optional<QRectF> zoomRect() const;

  // The chart as shown (without tooltip), at a pixel ratio. Given a logical size other than the
  // view's, the chart is laid out afresh at that size for the image, with the view's state (hidden
  // series, zoom, selection); the view itself is left as it is.
  QImage toImage(qreal pixelRatio = 1, QSize logicalSize = {}) const;

  // Re-checks deadlines and animations against the clock; the view's timer calls it.
  void tick();
  // No animation or tooltip fade moves, and the last frame painted shows the finished state.
  bool isSettled() const;

  QSize sizeHint() const override { return {400, 300}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void changeEvent(QEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  // Touch (one finger acts as the mouse, two pinch) and the touchpad's zoom gesture.
  bool event(QEvent*) override;

 private:
  // The interaction stage's parts: they work on this view's description, runtime and scene.
  friend class InteractionController;
  friend class TrackingController;
  friend class ZoomPanController;

  void rebuild();
  // What follows a new layout, whether the scene was built anew or laid itself out again.
  void relaid();
  Scene& scene() const;
  void wake();
  // Whether an animation or a tooltip fade moves at `now`.
  bool moving(qint64 now) const;
  void followLocale();
  // Hands new cartesian series their controllers through their creation callbacks.
  void handSeriesControllers();

  ChartDescription description_;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<Runtime> runtime_;
  mutable std::unique_ptr<Scene> scene_;
  QTimer ticker_;
  QPointer<QWidget> loadMoreIndicator_;
  bool localeFollowsWidget_ = false;     // the client left the description's locale unset
  bool directionFollowsWidget_ = false;  // the same for the text direction
  bool paintedMidAnimation_ = false;     // the last frame painted was not an animation's finished state
  std::unique_ptr<ZoomPanController> zoomPan_;
  std::unique_ptr<TrackingController> tracking_;
  std::unique_ptr<InteractionController> interaction_;
};

}  // namespace chart
