/*
 * Turns pointer, touch, wheel and native zoom input into gestures on a chart view. A press, its
 * moves and its release go through pointerDown, pointerMove and pointerUp, which keep their state
 * in the view's Runtime; release then settles on a zoom, swipe, legend tap or point tap. What
 * depends on time passing, a lone tap or a long press, is left to tick. Taps and long presses meet
 * in firePoint, which calls the series' handler, applies explode and selection, and then shows the
 * behaviours bound to that gesture. Client handlers may replace the description or delete the
 * view, so they are called through copies, and a false result tells callers to stop at once.
 */
#include "view/interaction_controller.h"

#include <QLineF>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <chart/view/chart_view.h>

#include <algorithm>

#include "interaction/point_selection.h"
#include "interaction/zoom_math.h"
#include "view/scene.h"
#include "view/scene_factory.h"
#include "view/zoom_pan_controller.h"

namespace chart {
namespace {

// Milliseconds between two releases; exactly 300 still makes a double tap, since release tests <=
// and tick tests >.
constexpr qint64 kDoubleTapWindow = 300;
constexpr qint64 kLongPress = 500;
// The distance a pointer may stray and still tap: 10 is a tap, anything more a drag. Two taps of a
// double tap may lie twice as far apart, 20.
constexpr double kTapSlop = 10;

// The explode settings of a chart whose points a tap pulls out: whether on, the gesture, and the
// point exploded before any tap.
struct ExplodeOnTap {
  bool on = false;
  ActivationMode gesture = ActivationMode::SingleTap;
  // -1 stands for no point, as in Runtime::explodedPoint.
  int initial = -1;
};
ExplodeOnTap explodeOf(const ChartDescription& d) {
  // The first series alone decides for a circular chart. With explodeAll or a radial bar the
  // result is off, so a tap pulls out nothing there.
  if (const auto* c = std::get_if<CircularChart>(&d); c && !c->series.empty()) {
    const CircularSeries& s = c->series.front();
    return {s.explode && !s.explodeAll && s.type != SeriesType::RadialBar, s.explodeGesture, s.explodeIndex};
  }
  if (const auto* c = std::get_if<FunnelChart>(&d))
    return {c->series.explode, c->series.explodeGesture, c->series.explodeIndex};
  if (const auto* c = std::get_if<PyramidChart>(&d))
    return {c->series.explode, c->series.explodeGesture, c->series.explodeIndex};
  return {};
}

// Returns the handler by value, so it stays callable when it replaces the description it came
// from. Cartesian charts get an empty function here, as tapEffects reads theirs directly.
std::function<void(const SelectionArgs&)> selectionHandlerOf(const ChartDescription& d) {
  if (const auto* c = std::get_if<CircularChart>(&d)) return c->onSelectionChanged;
  if (const auto* c = std::get_if<FunnelChart>(&d)) return c->onSelectionChanged;
  if (const auto* c = std::get_if<PyramidChart>(&d)) return c->onSelectionChanged;
  return {};
}

}  // namespace

// The members bind to the view's own fields, not to copies: after a handler has set a new chart,
// description_ and runtime_ read what the view holds then. Pointers taken from description_ before
// a handler ran may no longer be valid.
InteractionController::InteractionController(ChartView& view, ZoomPanController& zoomPan)
    : view_(view),
      zoomPan_(zoomPan),
      description_(view.description_),
      clock_(view.clock_),
      runtime_(view.runtime_),
      loadMoreIndicator_(view.loadMoreIndicator_) {}

// A single tap once the double-tap window has passed, and a long press once the pointer was held
// long enough; false when a client handler deleted the view.
bool InteractionController::tick(qint64 now) {
  Runtime& r = *runtime_;
  if (r.pendingTap && now - r.pendingTapAt > kDoubleTapWindow) {
    const QPointF at = *r.pendingTap;
    // Cleared before the handler runs, so a tick from an event loop inside the handler cannot fire
    // the same tap again.
    r.pendingTap.reset();
    if (!singleTap(at)) return false;
  }
  // Fires once per press, from 500 ms on, and not after the pointer left the slop. The flag is set
  // before the handler for the same reason as the pending tap is cleared.
  if (r.press && !r.moved && !r.longPressFired && now - r.pressAt >= kLongPress) {
    r.longPressFired = true;
    const QPointF at = *r.press;
    if (!longPress(at)) return false;
    // A long press on the plot area arms the zoom rectangle.
    const ZoomPanBehavior* z = zoomPan_.zoomBehavior();
    // The press is tested again because the handler may have run an event loop in which the
    // pointer was released. The drag must still be None, so a trackball or crosshair already
    // following the pointer keeps it.
    if (r.press && z && z->enableSelectionZooming && r.drag == Runtime::Drag::None &&
        view_.scene().plotArea().contains(at)) {
      r.drag = Runtime::Drag::Rect;
      r.zoomRect = QRectF(at, at);
      view_.update();
    }
  }
  return true;
}

// Touch events are taken whatever they lead to: Qt sends the updates and the end of a touch to the
// widget that accepted its beginning.
bool InteractionController::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      const auto* t = static_cast<QTouchEvent*>(e);
      const QList<QEventPoint>& points = t->points();
      Runtime& r = *runtime_;
      const bool ends = e->type() == QEvent::TouchEnd || e->type() == QEvent::TouchCancel;
      if (points.size() >= 2) {
        // A second finger ends the press (no tap, drag or long press): the two pinch.
        r.press.reset();
        r.drag = Runtime::Drag::None;
        r.zoomRect.reset();
        const QPointF a = points[0].position(), b = points[1].position();
        const double distance = QLineF(a, b).length();
        const QPointF middle = (a + b) / 2;
        const ZoomPanBehavior* z = zoomPan_.zoomBehavior();
        // The first two-finger step has no earlier distance and just records one. Later steps zoom
        // by the ratio to the step before: from 100 to 120 apart scales by 1.2 around the middle.
        // The tests for > 0 keep out a division by zero and a zero scale.
        if (r.pinch && r.pinch->first > 0 && distance > 0 && z && z->enablePinching)
          zoomPan_.scaleAround(distance / r.pinch->first, middle);
        r.pinch = std::pair(distance, middle);
        if (ends) r.pinch.reset();
      } else if (points.size() == 1 && !r.pinch) {
        // Reached only without a pinch: the pinch state stays set until the touch ends, so a
        // finger left over from a pinch neither drags nor taps. A cancelled touch drops the press
        // without a release, so it makes no tap.
        const QPointF at = points[0].position();
        if (e->type() == QEvent::TouchBegin) pointerDown(at);
        else if (e->type() == QEvent::TouchUpdate) pointerMove(at);
        else if (e->type() == QEvent::TouchEnd) pointerUp(at);
        else r.press.reset();
      } else if (ends) {
        // The last finger of a pinch has gone; the next touch may act as the pointer again.
        r.pinch.reset();
      }
      e->accept();
      return true;
    }
    case QEvent::NativeGesture: {
      const auto* g = static_cast<QNativeGestureEvent*>(e);
      const ZoomPanBehavior* z = zoomPan_.zoomBehavior();
      if (g->gestureType() != Qt::ZoomNativeGesture || !z || !z->enablePinching) break;
      // The gesture's value is the change in scale, so 0.1 zooms by 1.1.
      zoomPan_.scaleAround(1 + g->value(), g->position());
      e->accept();
      return true;
    }
    default: break;
  }
  return false;
}

void InteractionController::pointerDown(QPointF position) {
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionDown) {
    // A copy: the handler may give this view a new description, or delete it.
    const auto handler = c->onChartTouchInteractionDown;
    // Becomes null when the view is deleted. This controller is then gone as well, so the check
    // must come before any member is used.
    const QPointer<ChartView> self(&view_);
    handler(position);
    if (!self) return;
  }
  // The press is recorded after the handler, so what the handler did to the runtime does not
  // overwrite it.
  Runtime& r = *runtime_;
  r.press = position;
  r.pressAt = clock_->nowMs();
  r.longPressFired = false;
  r.lastPointer = position;
  r.moved = false;
  r.drag = Runtime::Drag::None;
  r.panned = false;
  r.zoomRect.reset();
  // The deadline of a long press passes without further input, so the view has to be woken to
  // reach tick.
  view_.wake();
}

// A move while pressed: the touch-move event, then one of the zoom rectangle, a following
// trackball or crosshair, or a pan.
void InteractionController::pointerMove(QPointF position) {
  // Moves without a press, such as hovering, are ignored. The press is tested again below because
  // the handler may have let it end.
  if (!runtime_->press) return;
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionMove) {
    const auto handler = c->onChartTouchInteractionMove;
    const QPointer<ChartView> self(&view_);
    handler(position);
    if (!self) return;
  }
  Runtime& r = *runtime_;
  if (!r.press) return;
  // Latches: a pointer that left the slop and came back still counts as moved, so it makes no tap
  // or long press.
  if (!r.moved && QLineF(*r.press, position).length() > kTapSlop) r.moved = true;
  const QPointF step = position - r.lastPointer;
  r.lastPointer = position;
  if (r.drag == Runtime::Drag::Rect) {
    const QRectF plot = view_.scene().plotArea();
    // Keeps the growing corner inside the plot when the pointer leaves it; the other corner is the
    // press, which was inside when the rectangle was armed.
    const QPointF to(qBound(plot.left(), position.x(), plot.right()), qBound(plot.top(), position.y(), plot.bottom()));
    // Normalized, so that dragging left or up also gives a rectangle of positive size.
    r.zoomRect = QRectF(*r.press, to).normalized();
    view_.update();
    return;
  }
  // A shown trackball or crosshair takes the drag before panning can, even within the slop. Once a
  // pan has begun it keeps the drag.
  if (r.drag != Runtime::Drag::Pan && followDrag(position)) {
    r.drag = Runtime::Drag::Follow;
    return;
  }
  if (!r.moved) return;
  const ZoomPanBehavior* z = zoomPan_.zoomBehavior();
  if (!z || !z->enablePanning || !view_.scene().plotArea().contains(*r.press)) return;
  // The first step past the slop takes the whole way from the press.
  const QPointF delta = r.drag == Runtime::Drag::Pan ? step : position - *r.press;
  // With a press at x 100, a first move to 112 pans by 12 and the next to 115 by 3, so the slop is
  // not lost from the content's way.
  r.drag = Runtime::Drag::Pan;
  // Set only when panBy reports a change. A drag that panned nothing can still become a swipe on
  // release.
  if (zoomPan_.panBy(delta)) r.panned = true;
}

void InteractionController::pointerUp(QPointF position) {
  if (!runtime_->press) return;
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionUp) {
    const auto handler = c->onChartTouchInteractionUp;
    const QPointer<ChartView> self(&view_);
    handler(position);
    if (!self) return;
  }
  // Read before release, which resets the drag.
  const Runtime::Drag drag = runtime_->drag;
  if (!release(position)) return;
  if (drag == Runtime::Drag::Follow) endFollow();
}

// The release's own effects: the end of a rectangle zoom or a pan, a swipe, or a tap.
bool InteractionController::release(QPointF position) {
  Runtime& r = *runtime_;
  if (!r.press) return true;
  const QPointF pressedAt = *r.press;
  // A shown trackball's or crosshair's hide delay starts.
  r.releasedAt = clock_->nowMs();
  view_.wake();
  // Measured again here, since a release may come far from the press with no move event before it.
  const bool moved = r.moved || QLineF(pressedAt, position).length() > kTapSlop;
  const bool wasLong = r.longPressFired;
  const Runtime::Drag drag = r.drag;
  const bool panned = r.panned;
  // The state is copied above and cleared before any handler runs, so nothing called from here on
  // finds the press still active.
  r.press.reset();
  r.drag = Runtime::Drag::None;
  r.panned = false;
  if (drag == Runtime::Drag::Rect) {
    const std::optional<QRectF> rect = r.zoomRect;
    r.zoomRect.reset();
    if (rect) zoomPan_.zoomToRect(*rect);
    view_.update();
    return true;
  }
  // A followed or panned drag has had its effect. What is left is a swipe if it moved, nothing if
  // the long press fired, else a tap.
  if (drag == Runtime::Drag::Follow || panned) return true;
  if (moved) return swipe(pressedAt, position);
  if (wasLong) return true;
  const qint64 now = clock_->nowMs();
  const QPointF pos = position;

  // The legend comes before the double-tap logic, so its taps act at once and never wait out the
  // window.
  if (const auto item = view_.scene().hitLegend(pos)) {
    const Legend* legend = nullptr;
    if (const auto* c = std::get_if<CartesianChart>(&description_)) legend = &c->legend;
    if (const auto* c = std::get_if<CircularChart>(&description_)) legend = &c->legend;
    if (const auto* c = std::get_if<FunnelChart>(&description_)) legend = &c->legend;
    if (const auto* c = std::get_if<PyramidChart>(&description_)) legend = &c->legend;
    LegendTapArgs args{item->series, item->point, legend && legend->toggleSeriesVisibility};
    if (legend && legend->onTap) {
      const auto handler = legend->onTap;
      const QPointer<ChartView> self(&view_);
      handler(args);
      if (!self) return false;
    }
    if (args.toggle) {
      if (item->point >= 0) {
        // remove tells whether the point was in the set, so this line toggles it: a hidden point
        // is shown, a shown one hidden.
        if (!r.hiddenPoints.remove(item->point)) r.hiddenPoints.insert(item->point);
      } else {
        const SeriesBase* s = seriesOf(description_, item->series);
        // Visibility is kept by id, so a keyed series keeps its state when its index changes: key
        // "a" gives "k:a", while series 2 without a key gives "#2".
        const QString id = Runtime::seriesId(s ? s->key : QString(), item->series);
        r.series[id].visible = !view_.isSeriesVisible(item->series);
      }
      view_.hideTooltip();
      view_.rebuild();
    }
    return true;
  }

  if (r.pendingTap && now - r.pendingTapAt <= kDoubleTapWindow && QLineF(*r.pendingTap, pos).length() <= 2 * kTapSlop) {
    // Cleared first, so that the first tap does not also arrive as a single tap.
    r.pendingTap.reset();
    const QPointer<ChartView> self(&view_);
    // The handlers run before the zoom, and a deleted view ends it here.
    if (!doubleTap(pos) || !self) return false;
    const ZoomPanBehavior* z = zoomPan_.zoomBehavior();
    if (z && z->enableDoubleTapZooming && view_.scene().plotArea().contains(pos)) zoomPan_.scaleAround(2, pos);
    return true;
  }
  // A tap is held back only where a double tap could mean something: a tooltip shown by one,
  // zooming by one, or a series with a handler for one. Elsewhere it acts without the 300 ms
  // delay.
  bool waits = false;
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable && b->activationMode == ActivationMode::DoubleTap) waits = true;
  if (const ZoomPanBehavior* z = zoomPan_.zoomBehavior(); z && z->enableDoubleTapZooming) waits = true;
  for (int i = 0, n = seriesCount(description_); i < n && !waits; ++i)
    if (const SeriesBase* s = seriesOf(description_, i)) waits = bool(s->onPointDoubleTap);
  if (waits) {
    r.pendingTap = pos;
    r.pendingTapAt = now;
    view_.wake();
    return true;
  }
  return singleTap(pos);
}

bool InteractionController::followDrag(QPointF position) {
  bool followed = false;
  // Both are moved when both are shown, so neither stays behind at the old position.
  if (!runtime_->trackball.empty()) view_.showTrackballAt(position), followed = true;
  if (runtime_->crosshair) view_.showCrosshairAt(position), followed = true;
  return followed;
}

void InteractionController::endFollow() {}

// A drag over the plot area that panned nothing: the swipe event, then more data at an end the
// x axis shows.
bool InteractionController::swipe(QPointF from, QPointF to) {
  // True here means that the view still exists, not that there was a swipe.
  const auto* c = std::get_if<CartesianChart>(&description_);
  if (!c || !view_.scene().plotArea().contains(from)) return true;
  const bool transposed = view_.scene().isTransposed();
  const double along = transposed ? to.y() - from.y() : to.x() - from.x();
  if (along == 0) return true;
  // Towards the end the content moves back along the axis: right to left on a plain x axis,
  // top to bottom on a plain vertical one.
  const bool inversed = c->primaryXAxis.inversed;
  // From x 200 to 120, along is -80: towards the end on a plain axis. An inversed axis flips the
  // answer, making it the start.
  const bool towardsEnd = (transposed ? along > 0 : along < 0) != inversed;
  const ChartSwipeDirection direction = towardsEnd ? ChartSwipeDirection::End : ChartSwipeDirection::Start;
  if (c->onPlotAreaSwipe) {
    const auto handler = c->onPlotAreaSwipe;
    const QPointer<ChartView> self(&view_);
    handler(direction);
    if (!self) return false;
  }
  // Fetched anew, since the swipe handler may have set another chart and left the old pointer
  // dangling.
  c = std::get_if<CartesianChart>(&description_);
  if (!c || !c->loadMoreIndicatorBuilder) return true;
  const std::optional<zoom::Window> w = view_.scene().axisWindow(true);
  if (!w) return true;
  // Allows for rounding in zoomed ranges: on a whole range of 0 to 1000 the shown end may miss the
  // real one by 0.000001 and still count as reached.
  const double slack = (w->actualMax - w->actualMin) * 1e-9;
  if (towardsEnd ? w->max < w->actualMax - slack : w->min > w->actualMin + slack) return true;
  const auto builder = c->loadMoreIndicatorBuilder;
  const QPointer<ChartView> self(&view_);
  // The builder may return null, which removes the earlier indicator and shows none.
  QWidget* indicator = builder(direction);
  if (!self) return false;
  // A builder may hand back the same widget each time; that one is kept, and only a different
  // earlier one is deleted.
  if (loadMoreIndicator_ && loadMoreIndicator_ != indicator) delete loadMoreIndicator_.data();
  loadMoreIndicator_ = indicator;
  if (indicator) {
    // The view becomes the owner. Changing a widget's parent hides it, so show has to follow;
    // raise puts it above its siblings.
    indicator->setParent(&view_);
    indicator->setGeometry(view_.scene().plotArea().toRect());
    indicator->show();
    indicator->raise();
  }
  return true;
}

bool InteractionController::wheelEvent(QWheelEvent* e) {
  const double range = view_.scene().legendScrollRange();
  if (range > 0 && view_.scene().legendRect().contains(e->position())) {
    // A wheel notch is 120 units and scrolls by 20: one notch down from 0 gives 20, held within 0
    // and the range.
    runtime_->legendScroll = qBound(0.0, runtime_->legendScroll - e->angleDelta().y() / 120.0 * 20, range);
    // The scene has its own copy, which its painting and hit tests use, so both must change
    // together.
    view_.scene().legendScroll = runtime_->legendScroll;
    view_.update();
    return true;
  }
  const ZoomPanBehavior* z = zoomPan_.zoomBehavior();
  if (!z || !z->enableMouseWheelZooming || e->angleDelta().y() == 0 ||
      !view_.scene().plotArea().contains(e->position()))
    return false;
  // One notch up zooms by 1.25 and one down by 0.8, so they cancel out; the finer steps of a
  // touchpad scale in proportion to the power.
  zoomPan_.scaleAround(std::pow(1.25, e->angleDelta().y() / 120.0), e->position());
  e->accept();
  return true;
}

// A label with a handler takes the tap away from the points and the behaviours beneath it.
bool InteractionController::singleTap(QPointF position) {
  bool taken = false;
  if (!labelTap(position, taken)) return false;
  if (taken) return true;
  return firePoint(&SeriesBase::onPointTap, ActivationMode::SingleTap, position);
}

bool InteractionController::doubleTap(QPointF position) {
  return firePoint(&SeriesBase::onPointDoubleTap, ActivationMode::DoubleTap, position);
}

bool InteractionController::longPress(QPointF position) {
  return firePoint(&SeriesBase::onPointLongPress, ActivationMode::LongPress, position);
}

// A handler may set a new chart or delete the view (a modal dialog runs its own event loop), so a
// copy of it is called and the view checked afterwards.
bool InteractionController::firePoint(PointHandler SeriesBase::*member, ActivationMode mode, QPointF position) {
  if (const auto hit = view_.pointAt(position)) {
    const SeriesBase* s = seriesOf(description_, hit->series);
    if (s && s->*member) {
      const PointHandler handler = s->*member;
      const QPointer<ChartView> self(&view_);
      // The handler gets the index in the series' data, while the code after it goes on with the
      // drawn index.
      handler({hit->series, hit->point, position, view_.scene().dataIndex(*hit)});
      if (!self) return false;
    }
    if (!tapEffects(*hit, mode)) return false;
  }
  // Looked up after the handlers, so these come from the current description. They do not need a
  // hit: a tap between points reaches them too.
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable && b->activationMode == mode) view_.showTooltipAt(position);
  const TrackballBehavior* t = trackballOf(description_);
  if (t && t->enable && t->activationMode == mode) view_.showTrackballAt(position);
  const CrosshairBehavior* c = crosshairOf(description_);
  if (c && c->enable && c->activationMode == mode) view_.showCrosshairAt(position);
  return true;
}

bool InteractionController::tapEffects(PointRef hit, ActivationMode mode) {
  bool changed = false;
  const ExplodeOnTap explode = explodeOf(description_);
  if (explode.on && explode.gesture == mode) {
    // Until the first tap the description's own index counts. With an initial 2, tapping 2 gives
    // -1, tapping 4 moves to 4, and tapping 4 again gives -1.
    const int current = runtime_->explodedPoint.value_or(explode.initial);
    runtime_->explodedPoint = current == hit.point ? -1 : hit.point;
    changed = true;
  }
  const SeriesBase* s = seriesOf(description_, hit.series);
  if (const auto* c = std::get_if<CartesianChart>(&description_)) {
    const bool selects = s && s->selectionBehavior && s->selectionBehavior->enable && mode == c->selectionGesture;
    if (selects &&
        tapSelection(runtime_->selected, hit, s->selectionBehavior->toggleSelection, c->enableMultiSelection)) {
      changed = true;
      if (const auto handler = c->onSelectionChanged) {
        // Looked up after the change, since the tap may have removed the point instead of adding
        // it.
        const bool selected =
            std::find(runtime_->selected.begin(), runtime_->selected.end(), hit) != runtime_->selected.end();
        const QPointer<ChartView> self(&view_);
        handler({hit.series, hit.point, selected});
        if (!self) return false;
      }
    }
  } else if (mode == ActivationMode::SingleTap && s && s->selectionBehavior && s->selectionBehavior->tap(hit)) {
    changed = true;
    if (const auto handler = selectionHandlerOf(description_)) {
      const QPointer<ChartView> self(&view_);
      handler({hit.series, hit.point, s->selectionBehavior->selected().has_value()});
      if (!self) return false;
    }
  }
  // One rebuild covers both explode and selection, and comes after the handler, which therefore
  // runs while the old scene is still in place.
  if (changed) view_.rebuild();
  return true;
}

// False means the view is gone; whether a label was hit is told by taken alone. Labels without a
// handler are not tested, so a tap on them goes on to the points. Data labels win over axis
// labels.
bool InteractionController::labelTap(QPointF position, bool& taken) {
  const auto* c = std::get_if<CartesianChart>(&description_);
  if (!c) return true;
  const QPointer<ChartView> self(&view_);
  if (c->onDataLabelTapped) {
    if (const auto hit = view_.scene().hitDataLabel(position)) {
      taken = true;
      const auto handler = c->onDataLabelTapped;
      handler(*hit);
      return bool(self);
    }
  }
  if (c->onAxisLabelTapped) {
    if (const auto hit = view_.scene().hitAxisLabel(position)) {
      taken = true;
      const auto handler = c->onAxisLabelTapped;
      handler(*hit);
      return bool(self);
    }
  }
  return true;
}

QList<PointRef> InteractionController::selectedPoints() const {
  return QList<PointRef>(runtime_->selected.begin(), runtime_->selected.end());
}

// Follows a tap's toggle and multi-selection rules, but ignores the selection gesture and does not
// call onSelectionChanged.
void InteractionController::selectPoint(PointRef ref) {
  const auto* c = std::get_if<CartesianChart>(&description_);
  const SeriesBase* s = seriesOf(description_, ref.series);
  if (!c || !s || !s->selectionBehavior || !s->selectionBehavior->enable) return;
  if (tapSelection(runtime_->selected, ref, s->selectionBehavior->toggleSelection, c->enableMultiSelection))
    view_.rebuild();
}

void InteractionController::clearSelection() {
  // Spares a rebuild when nothing is selected.
  if (runtime_->selected.empty()) return;
  runtime_->selected.clear();
  view_.rebuild();
}

}  // namespace chart
