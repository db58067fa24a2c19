/*
 * Shows and hides the tooltip, trackball and crosshair of a chart view. Each show call reads the
 * behaviour from the description, asks the scene for the content, stores it in the runtime with
 * the clock's time, and has the view repaint. The queries read only that stored state, and
 * expireTracking later compares the stored times with the hide delays.
 */
#include "view/tracking_controller.h"

#include <chart/view/chart_view.h>

#include "view/scene.h"
#include "view/scene_factory.h"

namespace chart {

// The members are references to the view's own fields, so a description, clock or runtime replaced
// there is seen here at once, and the controller must not outlive the view.
TrackingController::TrackingController(ChartView& view)
    : view_(view), description_(view.description_), clock_(view.clock_), runtime_(view.runtime_) {}

void TrackingController::showTrackballAt(QPointF position) {
  const TrackballBehavior* t = trackballOf(description_);
  if (!t || !t->enable) return;
  runtime_->trackball = view_.scene().trackball(position, *t);
  // Every call restarts the hide delay, so a moving pointer keeps the trackball up.
  runtime_->trackballShownAt = clock_->nowMs();
  view_.update();
  view_.wake();
}

void TrackingController::hideTrackball() {
  // Nothing is shown, so the repaint is spared.
  if (runtime_->trackball.empty()) return;
  runtime_->trackball = {};
  view_.update();
}

bool TrackingController::isTrackballShown() const { return !runtime_->trackball.empty(); }

std::vector<TrackedPoint> TrackingController::trackballPoints() const { return runtime_->trackball.points; }

QStringList TrackingController::trackballTexts() const {
  QStringList texts;
  for (const TooltipContent& c : runtime_->trackball.tooltips) texts << c.args.text;
  return texts;
}

void TrackingController::showCrosshairAt(QPointF position) {
  const CrosshairBehavior* c = crosshairOf(description_);
  if (!c || !c->enable) return;
  runtime_->crosshair = view_.scene().crosshair(position, *c);
  runtime_->crosshairShownAt = clock_->nowMs();
  view_.update();
  view_.wake();
}

void TrackingController::hideCrosshair() {
  if (!runtime_->crosshair) return;
  runtime_->crosshair.reset();
  view_.update();
}

bool TrackingController::isCrosshairShown() const { return runtime_->crosshair.has_value(); }

QStringList TrackingController::crosshairAxisTexts() const {
  QStringList texts;
  if (runtime_->crosshair)
    for (const CrosshairShown::AxisTip& tip : runtime_->crosshair->tips) texts << tip.text;
  return texts;
}

// The hide delay counts from the later of the release and the last move; while the pointer is
// held, or with shouldAlwaysShow or no delay, nothing hides.
bool TrackingController::expireTracking(qint64 now) {
  Runtime& r = *runtime_;
  bool waiting = false;
  // Tells whether to hide now, and sets waiting when the delay is still running. While the pointer
  // is held it does neither, so the caller gets false and has to ask again after the release.
  const auto due = [&](bool shown, int delay, bool always, qint64 shownAt) {
    if (!shown || always || delay <= 0 || r.press) return false;
    // With a delay of 3000, shown at 1000 and released at 2500, it hides from 5500 on.
    if (now - qMax(shownAt, r.releasedAt) >= delay) return true;
    waiting = true;
    return false;
  };
  if (const TrackballBehavior* t = trackballOf(description_);
      t && due(!r.trackball.empty(), t->hideDelay, t->shouldAlwaysShow, r.trackballShownAt))
    hideTrackball();
  if (const CrosshairBehavior* c = crosshairOf(description_);
      c && due(r.crosshair.has_value(), c->hideDelay, c->shouldAlwaysShow, r.crosshairShownAt))
    hideCrosshair();
  return waiting;
}

void TrackingController::showTooltipAt(QPointF position) {
  // A data point under the pointer wins over a trendline; when neither is hit, the current tooltip
  // is hidden.
  if (const auto hit = view_.pointAt(position)) return showTooltip(hit->series, hit->point);
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable) {
    if (auto line = view_.scene().trendlineTooltip(position, *b)) {
      // A trendline's tooltip belongs to no point, so the reference left by an earlier point
      // tooltip has to go.
      runtime_->tooltipRef.reset();
      runtime_->tooltip = std::move(line);
      runtime_->tooltipShownAt = clock_->nowMs();
      view_.update();
      view_.wake();
      return;
    }
  }
  hideTooltip();
}

void TrackingController::showTooltip(int seriesIndex, int pointIndex) {
  const TooltipBehavior* b = tooltipOf(description_);
  if (!b || !b->enable) return;
  auto content = view_.scene().tooltip({seriesIndex, pointIndex}, *b);
  // The scene has no content for this point, so a tooltip still up for another point is taken
  // down.
  if (!content) return hideTooltip();
  // The builder must run before the content is moved into the runtime below.
  if (b->builder) content->painted = b->builder(content->args);
  runtime_->tooltipRef = PointRef{seriesIndex, pointIndex};
  runtime_->tooltip = std::move(content);
  runtime_->tooltipShownAt = clock_->nowMs();
  view_.update();
  view_.wake();
}

void TrackingController::hideTooltip() {
  if (!runtime_->tooltip) return;
  runtime_->tooltip.reset();
  // Content and point reference are cleared together, so no reference stays behind without a
  // tooltip.
  runtime_->tooltipRef.reset();
  view_.update();
}

bool TrackingController::isTooltipShown() const { return runtime_->tooltip.has_value(); }

QString TrackingController::tooltipHeader() const {
  return runtime_->tooltip ? runtime_->tooltip->args.header : QString();
}

QString TrackingController::tooltipText() const { return runtime_->tooltip ? runtime_->tooltip->args.text : QString(); }

}  // namespace chart
