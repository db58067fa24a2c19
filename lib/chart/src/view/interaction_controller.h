#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QtGlobal>
#include <chart/view/chart_description.h>
#include <memory>

class QEvent;
class QWheelEvent;
class QWidget;

namespace chart {

class ChartView;
class Clock;
struct Runtime;
class ZoomPanController;

// The interaction stage of a ChartView: turns mouse, wheel and touch events into taps, double taps,
// long presses, drags, swipes and pinches, and hands them to the description's handlers and
// behaviours (legend toggles, selection, explode, tooltip, trackball, crosshair, zoom and pan).
// Each step that calls a client handler returns false when the handler deleted the view; this
// controller goes with it, so nothing is touched after that.
class InteractionController {
 public:
  InteractionController(ChartView& view, ZoomPanController& zoomPan);

  // Touch (one finger acts as the mouse, two pinch) and the touchpad's zoom gesture; true if taken.
  bool event(QEvent* e);
  // Legend scrolling, then wheel zooming; false leaves the event to the widget.
  bool wheelEvent(QWheelEvent* e);
  // The pointer model: a press, a move while pressed and a release, from the mouse or one finger.
  void pointerDown(QPointF position);
  void pointerMove(QPointF position);
  void pointerUp(QPointF position);
  // The deadlines of a pending single tap and of a long press.
  bool tick(qint64 now);

  // A cartesian chart's selected points (drawn order), and a change to them as a tap would make.
  QList<PointRef> selectedPoints() const;
  void selectPoint(PointRef ref);
  void clearSelection();

 private:
  bool singleTap(QPointF position);
  bool doubleTap(QPointF position);
  bool longPress(QPointF position);
  bool firePoint(PointHandler SeriesBase::*handler, ActivationMode mode, QPointF position);
  // A tap on a data label or an axis label of a cartesian chart with a handler for it; `taken`
  // tells whether it stands for the tap.
  bool labelTap(QPointF position, bool& taken);
  // A tap's own effects on circular, funnel and pyramid charts: explode and selection.
  bool tapEffects(PointRef hit, ActivationMode mode);
  // A shown trackball or crosshair follows a drag (the drag then pans nothing); true if one did.
  bool followDrag(QPointF position);
  // The drag that a trackball or crosshair followed ended.
  void endFollow();
  bool release(QPointF position);
  bool swipe(QPointF from, QPointF to);

  ChartView& view_;
  ZoomPanController& zoomPan_;
  const ChartDescription& description_;
  const std::shared_ptr<Clock>& clock_;
  const std::unique_ptr<Runtime>& runtime_;
  QPointer<QWidget>& loadMoreIndicator_;
};

}  // namespace chart
