/*
 * Changes which part of each cartesian axis is shown. The zoom and pan methods take the axis
 * windows from the scene, compute new ones with the zoom functions and pass them to setWindows,
 * which stores the ranges in the runtime and rebuilds the view if they changed. reportRanges then
 * compares the scene's ranges with those last reported, calls the client's handler, and may store
 * a range the handler chose. On a transposed chart the x axis runs vertically, so the pixel
 * methods swap the coordinates.
 */
#include "view/zoom_pan_controller.h"

#include <QPainter>
#include <QPointer>
#include <chart/view/chart_view.h>

#include <array>
#include <cmath>

#include "interaction/zoom_math.h"
#include "view/scene.h"

namespace chart {
namespace {

// Without a behaviour both axes may change, so calls from code work on a chart that configures no
// zooming.
bool zoomsX(const ZoomPanBehavior* z) { return !z || z->zoomMode != ZoomMode::Y; }
bool zoomsY(const ZoomPanBehavior* z) { return !z || z->zoomMode != ZoomMode::X; }
// The lower limit handed to the zoom functions, with 0.01 standing in when there is no behaviour.
double smallestFactor(const ZoomPanBehavior* z) { return z ? z->maximumZoomLevel : 0.01; }

// Equal but for rounding.
bool sameWindow(const std::optional<zoom::Window>& a, const std::optional<zoom::Window>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  // The slack scales with the whole range: for 0 to 1000 it is 0.000001, so large and small axes
  // are judged alike.
  const double slack = (a->actualMax - a->actualMin) * 1e-9;
  return std::abs(a->min - b->min) <= slack && std::abs(a->max - b->max) <= slack;
}

}  // namespace

// scene_ is a reference to the view's own pointer, which lets reportRanges drop the view's scene.
ZoomPanController::ZoomPanController(ChartView& view)
    : view_(view), description_(view.description_), runtime_(view.runtime_), scene_(view.scene_) {}

const ZoomPanBehavior* ZoomPanController::zoomBehavior() const {
  const auto* c = std::get_if<CartesianChart>(&description_);
  return c && c->zoomPanBehavior ? &*c->zoomPanBehavior : nullptr;
}

// Keeps the shown ranges; a window showing the whole range keeps nothing.
void ZoomPanController::setWindows(const std::optional<zoom::Window>& x, const std::optional<zoom::Window>& y) {
  // An axis showing all of 0 to 100 is stored as nothing, while 20 to 60 is stored as that pair.
  const auto keep = [](const std::optional<zoom::Window>& w) -> std::optional<std::pair<double, double>> {
    if (!w || !w->zoomed()) return std::nullopt;
    return std::pair(w->min, w->max);
  };
  const auto oldX = runtime_->xVisible, oldY = runtime_->yVisible;
  // An absent window means the axis was not part of the change, so its stored range stays; a
  // window that is present but not zoomed clears it.
  if (x) runtime_->xVisible = keep(x);
  if (y) runtime_->yVisible = keep(y);
  if (oldX != runtime_->xVisible || oldY != runtime_->yVisible) view_.rebuild();
}

bool ZoomPanController::panBy(QPointF pixels) {
  const ZoomPanBehavior* z = zoomBehavior();
  const bool transposed = view_.scene().isTransposed();
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = view_.scene().axisWindow(true);
  if (zoomsY(z)) y = view_.scene().axisWindow(false);
  // Copies from before the pan, to see whether either axis moved.
  const std::optional<zoom::Window> x0 = x, y0 = y;
  if (x) x = zoom::pan(*x, transposed ? pixels.y() : pixels.x());
  if (y) y = zoom::pan(*y, transposed ? pixels.x() : pixels.y());
  // False tells the caller that nothing moved, and no rebuild is made.
  if (sameWindow(x, x0) && sameWindow(y, y0)) return false;
  setWindows(x, y);
  return true;
}

void ZoomPanController::scaleAround(double scale, QPointF anchor) {
  const ZoomPanBehavior* z = zoomBehavior();
  const bool transposed = view_.scene().isTransposed();
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = view_.scene().axisWindow(true);
  if (zoomsY(z)) y = view_.scene().axisWindow(false);
  // Each axis needs only the anchor's coordinate along its own direction.
  if (x) x = zoom::scaleAround(*x, scale, transposed ? anchor.y() : anchor.x(), smallestFactor(z));
  if (y) y = zoom::scaleAround(*y, scale, transposed ? anchor.x() : anchor.y(), smallestFactor(z));
  setWindows(x, y);
}

// A rectangle without extent along an axis the zoom changes leaves the zoom as it was.
void ZoomPanController::zoomToRect(const QRectF& rect) {
  const ZoomPanBehavior* z = zoomBehavior();
  const bool transposed = view_.scene().isTransposed();
  const double xExtent = transposed ? rect.height() : rect.width(), yExtent = transposed ? rect.width() : rect.height();
  // Only axes the mode changes are checked: a drag 200 wide and 0 high zooms an untransposed chart
  // in X mode but is ignored when both axes zoom.
  if ((zoomsX(z) && xExtent < 1) || (zoomsY(z) && yExtent < 1)) return;
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = view_.scene().axisWindow(true);
  if (zoomsY(z)) y = view_.scene().axisWindow(false);
  // Turns two pixel positions into axis units and shows the span between them. The edges are
  // passed in pixel order, left or top first, not sorted by value.
  const auto along = [&](zoom::Window w, double a, double b) {
    return zoom::show(w, w.valueAt(a), w.valueAt(b), smallestFactor(z));
  };
  if (x) x = transposed ? along(*x, rect.top(), rect.bottom()) : along(*x, rect.left(), rect.right());
  if (y) y = transposed ? along(*y, rect.left(), rect.right()) : along(*y, rect.top(), rect.bottom());
  setWindows(x, y);
}

void ZoomPanController::zoomBy(double scale) {
  const QPointF middle = view_.scene().plotArea().center();
  scaleAround(scale, middle);
}

void ZoomPanController::zoomToFactor(double factor) {
  const ZoomPanBehavior* z = zoomBehavior();
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = view_.scene().axisWindow(true);
  if (zoomsY(z)) y = view_.scene().axisWindow(false);
  const auto to = [&](zoom::Window w) {
    // The factor is a share of the whole range, not of the shown one. With 0 to 200 whole, 50 to
    // 150 shown and a factor of 0.25, the middle is 100 and the half 25, which asks for 75 to 125.
    const double mid = (w.min + w.max) / 2, half = (w.actualMax - w.actualMin) * factor / 2;
    return zoom::show(w, mid - half, mid + half, smallestFactor(z));
  };
  if (x) x = to(*x);
  if (y) y = to(*y);
  setWindows(x, y);
}

void ZoomPanController::resetZoom() {
  // Already unzoomed, so the rebuild is spared.
  if (!runtime_->xVisible && !runtime_->yVisible) return;
  runtime_->xVisible.reset();
  runtime_->yVisible.reset();
  view_.rebuild();
}

void ZoomPanController::panToDirection(const QString& direction) {
  const QRectF plot = view_.scene().plotArea();
  // One step is a tenth of the plot area, so a plot 400 pixels wide pans by 40. A direction other
  // than the four names below does nothing.
  const double dx = plot.width() / 10, dy = plot.height() / 10;
  if (direction == QLatin1String("left")) panBy({dx, 0});
  else if (direction == QLatin1String("right")) panBy({-dx, 0});
  else if (direction == QLatin1String("top")) panBy({0, dy});
  else if (direction == QLatin1String("bottom")) panBy({0, -dy});
}

std::pair<double, double> ZoomPanController::visibleRange(bool xAxis) const {
  const std::optional<zoom::Window> w = view_.scene().axisWindow(xAxis);
  if (!w) return {0, 0};
  // The window is in the scene's axis units, which valuesOf converts to the values a client sees.
  return view_.scene().valuesOf(xAxis, w->min, w->max);
}

double ZoomPanController::zoomFactor(bool xAxis) const {
  const std::optional<zoom::Window> w = view_.scene().axisWindow(xAxis);
  // An axis without a window counts as showing its whole range.
  return w ? w->factor() : 1;
}

// Tells the range-changed handler of axes whose whole or shown range changed; a shown range it
// replaces is kept and the chart laid out again.
bool ZoomPanController::reportRanges() {
  const auto* c = std::get_if<CartesianChart>(&description_);
  // True here means only that the view still exists; false is kept for a view deleted by the
  // handler.
  if (!c || !c->onActualRangeChanged || view_.rect().isEmpty()) return true;
  for (const bool xAxis : {true, false}) {
    const std::optional<zoom::Window> w = view_.scene().axisWindow(xAxis);
    if (!w) continue;
    const auto [actualMin, actualMax] = view_.scene().valuesOf(xAxis, w->actualMin, w->actualMax);
    const auto [visibleMin, visibleMax] = view_.scene().valuesOf(xAxis, w->min, w->max);
    const std::array<double, 4> now{actualMin, actualMax, visibleMin, visibleMax};
    std::optional<std::array<double, 4>>& reported = xAxis ? runtime_->reportedX : runtime_->reportedY;
    if (reported == now) continue;
    // Stored before the handler runs, so that if the handler leads back here the same four figures
    // are not reported again.
    reported = now;
    const Axis& axis = xAxis ? c->primaryXAxis : c->primaryYAxis;
    // The x axis is horizontal unless the chart is transposed, and the y axis the other way round.
    const bool horizontal = xAxis != view_.scene().isTransposed();
    ActualRangeChangedArgs args{axis.name, horizontal ? Qt::Horizontal : Qt::Vertical, actualMin, actualMax, visibleMin,
                                visibleMax};
    // The handler is a copy because the client may replace the description, and the original with
    // it, while it runs.
    const auto handler = c->onActualRangeChanged;
    const QPointer<ChartView> self(&view_);
    handler(args);
    // The view is gone and its fields with it, so nothing may be touched after this point.
    if (!self) return false;
    // The description may now hold another chart, so the pointer is fetched anew.
    c = std::get_if<CartesianChart>(&description_);
    if (!c) return true;
    if (args.visibleMin == visibleMin && args.visibleMax == visibleMax) continue;
    const auto [from, to] = view_.scene().unitsOf(xAxis, args.visibleMin, args.visibleMax);
    zoom::Window replaced = *view_.scene().axisWindow(xAxis);
    // The smallest factor is 0 here, not the behaviour's limit, which governs the zoom methods
    // only.
    replaced = zoom::show(replaced, from, to, 0);
    (xAxis ? runtime_->xVisible : runtime_->yVisible) =
        replaced.zoomed() ? std::optional(std::pair(replaced.min, replaced.max)) : std::nullopt;
    // The scene was laid out for the old range; dropping it makes the next scene() call work from
    // the range just stored.
    scene_.reset();
    if (const std::optional<zoom::Window> after = view_.scene().axisWindow(xAxis)) {
      const auto [vMin, vMax] = view_.scene().valuesOf(xAxis, after->min, after->max);
      // Records the range that came out, so that the handler's own change does not count as new on
      // the next call. If it turned 0 to 100 into 20 to 60, the record becomes 0, 100, 20, 60.
      reported = std::array<double, 4>{actualMin, actualMax, vMin, vMax};
    }
  }
  return true;
}

// The zoom rectangle a long press and drag draw.
void ZoomPanController::paintZoomRect(QPainter& p, const Theme& theme) const {
  const ZoomPanBehavior* z = zoomBehavior();
  if (!z || !runtime_->zoomRect) return;
  const QColor border = z->selectionRectBorderColor.value_or(theme.axisLine);
  QColor fill = z->selectionRectColor.value_or(border);
  // Only the fallback fill, taken from the border colour, is made translucent; a configured colour
  // keeps its own alpha.
  if (!z->selectionRectColor) fill.setAlphaF(0.15f);
  p.setRenderHint(QPainter::Antialiasing);
  // Qt draws a pen of width 0 as a one pixel line, so no border needs NoPen.
  p.setPen(z->selectionRectBorderWidth > 0 ? QPen(border, z->selectionRectBorderWidth) : QPen(Qt::NoPen));
  p.setBrush(fill);
  p.drawRect(*runtime_->zoomRect);
}

}  // namespace chart
