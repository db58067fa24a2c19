#pragma once

#include <QTimer>
#include <QWidget>
#include <chart/core/clock.h>
#include <chart/view/chart_description.h>
#include <memory>

namespace chart {

class Scene;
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

  // The chart as shown (without tooltip), at a pixel ratio.
  QImage toImage(qreal pixelRatio = 1) const;

  // Re-checks deadlines and animations against the clock; the view's timer calls it.
  void tick();

  QSize sizeHint() const override { return {400, 300}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void rebuild();
  Scene& scene() const;
  // Each returns false when a client handler deleted the view.
  bool singleTap(QPointF position);
  bool doubleTap(QPointF position);
  bool longPress(QPointF position);
  bool firePoint(PointHandler SeriesBase::*handler, ActivationMode mode, QPointF position);
  // A tap on a data label or an axis label of a cartesian chart with a handler for it; `taken`
  // tells whether it stands for the tap.
  bool labelTap(QPointF position, bool& taken);
  void wake();
  void followLocale();
  // A tap's own effects on circular, funnel and pyramid charts: explode and selection.
  bool tapEffects(PointRef hit, ActivationMode mode);

  ChartDescription description_;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<Runtime> runtime_;
  mutable std::unique_ptr<Scene> scene_;
  QTimer ticker_;
  bool localeFollowsWidget_ = false;  // the client left the description's locale unset
  bool directionFollowsWidget_ = false;  // the same for the text direction
};

}  // namespace chart
