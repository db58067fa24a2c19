/*
 * Hosts a chart in a widget, keeping its description, the runtime state that outlasts a layout,
 * and a scene made from both on demand. Changes of description, size, locale or palette drop the
 * scene, and the next call to scene() makes a new one, so a reference to it must not be held
 * across a rebuild. Pointer input, tracking and zooming are passed to controllers that work on the
 * same view. A ticker drives animations and timeouts, and stops itself when nothing is left to
 * wait for.
 */
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <algorithm>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>

#include "core/draw.h"
#include "core/text_cache.h"
#include "indicator/indicator_layer.h"

#include "interaction/tooltip_painter.h"
#include "interaction/tracking_painter.h"
#include "view/interaction_controller.h"
#include "view/scene_factory.h"
#include "view/tracking_controller.h"
#include "view/zoom_pan_controller.h"

namespace chart {
namespace {

// Export and image captures show everything fully drawn.
constexpr qint64 kFarFuture = std::numeric_limits<qint64>::max() / 4;

// Returns a pointer into the description, so that followLocale can fill the value in as well as
// read it. It is null when the held chart matches none of these kinds, so callers test it first.
std::optional<QLocale>* localeOf(ChartDescription& d) {
  if (auto* c = std::get_if<CartesianChart>(&d)) return &c->locale;
  if (auto* c = std::get_if<CircularChart>(&d)) return &c->locale;
  if (auto* c = std::get_if<RadialGauge>(&d)) return &c->locale;
  if (auto* c = std::get_if<FunnelChart>(&d)) return &c->locale;
  if (auto* c = std::get_if<PyramidChart>(&d)) return &c->locale;
  return nullptr;
}

// Works like localeOf, except that a RadialGauge has no direction here and gives null, which
// leaves directionFollowsWidget_ false for it.
std::optional<Qt::LayoutDirection>* directionOf(ChartDescription& d) {
  if (auto* c = std::get_if<CartesianChart>(&d)) return &c->direction;
  if (auto* c = std::get_if<CircularChart>(&d)) return &c->direction;
  if (auto* c = std::get_if<FunnelChart>(&d)) return &c->direction;
  if (auto* c = std::get_if<PyramidChart>(&d)) return &c->direction;
  return nullptr;
}

// Whether the widget or an ancestor in its window was given a locale with setLocale.
bool hasSetLocale(const QWidget* w) {
  // The walk ends at the window because, by default, Qt does not pass a locale from a parent into
  // a separate window.
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->testAttribute(Qt::WA_SetLocale)) return true;
  return false;
}

}  // namespace

// The interaction controller takes the zoom controller by reference, so zoomPan_ has to exist
// before it is built.
ChartView::ChartView(QWidget* parent)
    : QWidget(parent),
      clock_(std::make_shared<SystemClock>()),
      runtime_(std::make_unique<Runtime>()),
      zoomPan_(std::make_unique<ZoomPanController>(*this)),
      tracking_(std::make_unique<TrackingController>(*this)),
      interaction_(std::make_unique<InteractionController>(*this, *zoomPan_)) {
  runtime_->texts = std::make_shared<TextCache>();
  // About 62 ticks a second once wake() starts the timer; it is left stopped here.
  ticker_.setInterval(16);
  connect(&ticker_, &QTimer::timeout, this, &ChartView::tick);
  // Without this attribute Qt does not deliver touch events to the widget, and event() would see
  // only the mouse events made from them.
  setAttribute(Qt::WA_AcceptTouchEvents);
}

ChartView::~ChartView() = default;

void ChartView::setClock(std::shared_ptr<Clock> clock) {
  // The old clock may be shared and live on, so its signal is cut off before the pointer is
  // replaced. The new clock must not be null: time is read from it without a test.
  if (clock_) disconnect(clock_.get(), nullptr, this, nullptr);
  clock_ = std::move(clock);
  connect(clock_.get(), &Clock::advanced, this, &ChartView::tick);
}

void ChartView::setChart(ChartDescription description) {
  const QString key = keyOf(description);
  // Another kind of chart, or another key, starts from a fresh Runtime: hidden series, a zoomed
  // range and a shown tooltip are forgotten. Only the text cache is carried over, and it has to be
  // moved out before the assignment would drop it.
  if (description.index() != description_.index() || key != runtime_->chartKey) {
    std::shared_ptr<TextCache> texts = std::move(runtime_->texts);
    *runtime_ = Runtime{};
    runtime_->texts = std::move(texts);
    runtime_->chartKey = key;
  } else if (scene_) {
    // The same chart with new values: its marks move from where they are drawn now.
    scene_->keepMarks(*runtime_, clock_->nowMs());
  }
  // Replaced only after keepMarks, which needs the scene laid out from the old description.
  description_ = std::move(description);
  runtime_->extents.clear();
  const std::optional<QLocale>* own = localeOf(description_);
  // Noted before followLocale fills the value in, since afterwards a followed locale looks the
  // same as one the description set itself.
  localeFollowsWidget_ = own && !*own;
  const std::optional<Qt::LayoutDirection>* direction = directionOf(description_);
  directionFollowsWidget_ = direction && !*direction;
  followLocale();
  if (const TooltipBehavior* b = tooltipOf(description_)) b->attach(this);
  for (int i = 0, n = seriesCount(description_); i < n; ++i)
    if (const SeriesBase* s = seriesOf(description_, i); s && s->selectionBehavior) s->selectionBehavior->attach(this);
  if (const TrackballBehavior* b = trackballOf(description_)) b->attach(this);
  if (const CrosshairBehavior* b = crosshairOf(description_)) b->attach(this);
  if (const auto* c = std::get_if<CartesianChart>(&description_)) {
    if (c->zoomPanBehavior) c->zoomPanBehavior->attach(this);
    // A shown range the description gives applies at every description.
    if (c->primaryXAxis.visibleMinimum || c->primaryXAxis.visibleMaximum) runtime_->xVisible.reset();
    if (c->primaryYAxis.visibleMinimum || c->primaryYAxis.visibleMaximum) runtime_->yVisible.reset();
  }
  const qint64 now = clock_->nowMs();
  const int n = seriesCount(description_);
  for (int i = 0; i < n; ++i) {
    const SeriesBase* s = seriesOf(description_, i);
    const QString id = Runtime::seriesId(s ? s->key : QString(), i);
    // A series already known keeps its start time, so a new description does not make it count as
    // newly shown.
    if (!runtime_->series.contains(id)) runtime_->series[id].firstShown = now;
  }
  // Indicators keep their start times in the same map as the series, under ids made from their
  // index.
  if (const auto* c = std::get_if<CartesianChart>(&description_))
    for (int i = 0; i < int(c->indicators.size()); ++i)
      if (!runtime_->series.contains(IndicatorLayer::runtimeId(i)))
        runtime_->series[IndicatorLayer::runtimeId(i)].firstShown = now;
  rebuild();
  // Has to come last: a callback in here may delete the view, so no member may be touched after
  // it.
  handSeriesControllers();
}

void ChartView::notifyDataChanged() {
  runtime_->extents.clear();
  rebuild();
}

void ChartView::notifyDataAppended() {
  runtime_->extents.clear();
  // Lets the present scene take in the new data when it can. Without a scene, or when the scene
  // answers No, everything is laid out again; LaidOut keeps the scene but moves its geometry, so
  // tooltips and tracking are refreshed; InPlace needs only a repaint.
  switch (scene_ ? scene_->append() : Scene::Appended::No) {
    case Scene::Appended::No: return rebuild();
    case Scene::Appended::LaidOut:
      // What reading found holds for the next layout, as a new scene would keep it.
      scene_->keepExtents(*runtime_);
      return relaid();
    case Scene::Appended::InPlace: update();
  }
}

std::optional<QPointF> ChartView::pixelToPoint(int seriesIndex, QPointF position) const {
  return scene().pixelToPoint(seriesIndex, position, clock_->nowMs());
}

void ChartView::handSeriesControllers() {
  const auto* c = std::get_if<CartesianChart>(&description_);
  if (!c) return;
  // A series that left the chart gets a new controller when it comes back.
  QSet<QString> present;
  std::vector<std::pair<QString, std::function<void(ChartSeriesController)>>> due;
  for (int i = 0; i < int(c->series.size()); ++i) {
    const QString id = Runtime::seriesId(c->series[std::size_t(i)].key, i);
    present.insert(id);
    const auto& callback = c->series[std::size_t(i)].onRendererCreated;
    if (callback && !runtime_->controlledSeries.contains(id)) due.emplace_back(id, callback);
  }
  runtime_->controlledSeries.intersect(present);
  // Marked before the first callback runs: one that sets a new description comes back into this
  // method, and unmarked series would be handed a second controller.
  for (const auto& [id, callback] : due) runtime_->controlledSeries.insert(id);
  // Callbacks run from copies: one may set a new description or delete the view.
  const QPointer<ChartView> self(this);
  for (const auto& [id, callback] : due) {
    callback(ChartSeriesController(this, id));
    if (!self) return;
  }
}

// An unset description locale follows a locale given to the widget or an ancestor (a parent's
// setLocale passes down); without one it stays unset, and QLocale() applies.
void ChartView::followLocale() {
  // The dereference relies on the flag: setChart sets it only when localeOf gave a pointer for the
  // present description.
  if (localeFollowsWidget_) *localeOf(description_) = hasSetLocale(this) ? std::optional(locale()) : std::nullopt;
  // Unlike the locale, a followed direction is filled in from the widget whether or not it was set
  // explicitly.
  if (directionFollowsWidget_) *directionOf(description_) = layoutDirection();
}

// Only drops the scene; the next call to scene() lays it out from the description, size and
// palette of that moment.
void ChartView::rebuild() {
  scene_.reset();
  relaid();
}

void ChartView::relaid() {
  // The trackball and crosshair were worked out in pixels of the old layout, so they are hidden,
  // not carried over.
  hideTrackball();
  hideCrosshair();
  // A false result ends the update before any member is touched again.
  if (!zoomPan_->reportRanges()) return;
  if (runtime_->tooltipRef) {
    const TooltipBehavior* b = tooltipOf(description_);
    // Looks the same point up in the new layout, so an open tooltip follows its data. If nothing
    // is found there, the reference is dropped too and later layouts do not look for it.
    runtime_->tooltip = b ? scene().tooltip(*runtime_->tooltipRef, *b) : std::nullopt;
    if (runtime_->tooltip && b->builder) runtime_->tooltip->painted = b->builder(runtime_->tooltip->args);
    if (!runtime_->tooltip) runtime_->tooltipRef.reset();
  }
  // A trendline's tooltip has no point to follow into the new layout.
  if (!runtime_->tooltipRef) runtime_->tooltip.reset();
  // What the window shows is the old layout until the next paint.
  paintedMidAnimation_ = true;
  update();
  // Started without checking whether anything moves: tick() stops the timer again once nothing is
  // waiting.
  wake();
}

// Although const, this fills scene_ and updates the runtime: the layout is a cache made on first
// use. Even simple queries such as plotArea() can therefore trigger a full layout.
Scene& ChartView::scene() const {
  if (!scene_) {
    const Theme theme = themeFor(description_, palette().color(QPalette::Window));
    scene_ = makeScene(description_, QRectF(rect()), theme, runtime_.get());
    scene_->legendScroll = runtime_->legendScroll;
    scene_->keepExtents(*runtime_);
    // Each layout's fits are reported once, outside the paint or build that made them.
    if (auto reports = scene_->trendlineReports(); !reports.empty())
      QTimer::singleShot(0, this, [reports = std::move(reports)] {
        // The lambda owns the reports, so they survive a rebuild that comes before the event loop
        // runs it. The view is the timer's context, so deleting the view first cancels the call.
        for (const TrendlineReport& r : reports) r.callback(r.params);
      });
    // Auto-scrolling put the x axis at the end of new data: a pan moves on from there.
    if (scene_->autoScrolled()) {
      const std::optional<zoom::Window> w = scene_->axisWindow(true);
      runtime_->autoScrolledTo = w->actualMax;
      // Only a zoomed window is kept as a range; one that shows the whole axis leaves xVisible
      // unset.
      runtime_->xVisible = w->zoomed() ? std::optional(std::pair(w->min, w->max)) : std::nullopt;
    }
  }
  return *scene_;
}

void ChartView::paintEvent(QPaintEvent*) {
  // The widget's background was just filled; the scene's arithmetic follows.
  draw::clearVectorUpperHalves();
  QPainter p(this);
  const qint64 now = clock_->nowMs();
  // The scene goes first, then tooltip, trackball, crosshair and zoom rectangle, each drawn over
  // what came before.
  scene().paint(p, now);
  // Content that waits for the end of an animation (data labels, connectors, curves) shows only
  // in a frame painted after it: the ticker asks for one when this frame was not the last.
  paintedMidAnimation_ = moving(now);
  const TooltipBehavior* b = tooltipOf(description_);
  // Tooltips lay out in the chart's direction, whatever device the painter draws on.
  if (const auto* direction = directionOf(description_); direction && *direction) p.setLayoutDirection(**direction);
  if (runtime_->tooltip && b) {
    const double fade = progress(now, runtime_->tooltipShownAt, 0, b->animationDuration);
    p.setRenderHint(QPainter::Antialiasing);
    paintTooltip(p, QRectF(rect()), *runtime_->tooltip, *b, themeFor(description_, palette().color(QPalette::Window)),
                 fade);
  }
  if (const TrackballBehavior* t = trackballOf(description_); t && !runtime_->trackball.empty())
    paintTrackball(p, QRectF(rect()), runtime_->trackball, *t,
                   themeFor(description_, palette().color(QPalette::Window)));
  if (const CrosshairBehavior* c = crosshairOf(description_); c && runtime_->crosshair)
    paintCrosshair(p, QRectF(rect()), *runtime_->crosshair, *c,
                   themeFor(description_, palette().color(QPalette::Window)));
  zoomPan_->paintZoomRect(p, themeFor(description_, palette().color(QPalette::Window)));
}

void ChartView::resizeEvent(QResizeEvent*) { rebuild(); }

void ChartView::changeEvent(QEvent* e) {
  // The description must hold the new locale and direction before the rebuild below, because the
  // scene is laid out from it.
  if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) followLocale();
  // The theme is derived from the palette's window color, so a new palette needs a new scene too.
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::LocaleChange ||
      e->type() == QEvent::LayoutDirectionChange)
    rebuild();
  QWidget::changeEvent(e);
}

QImage ChartView::toImage(qreal pixelRatio, QSize logicalSize) const {
  if (logicalSize.isEmpty()) logicalSize = size();
  // The image is sized in device pixels while painting stays in logical units: 400 by 300 at a
  // ratio of 2 makes 800 by 600 pixels.
  QImage image(logicalSize * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(pixelRatio);
  // A new QImage has undefined content, so it is cleared before anything is drawn.
  image.fill(Qt::transparent);
  QPainter p(&image);
  if (logicalSize == size()) {
    scene().paint(p, kFarFuture);
    return image;
  }
  // A layout of its own that reads the runtime and keeps nothing in it: the view's scene stays
  // the one it shows.
  const auto laidOut = makeScene(description_, QRectF(QPointF(), logicalSize),
                                 themeFor(description_, palette().color(QPalette::Window)), runtime_.get());
  laidOut->legendScroll = runtime_->legendScroll;
  laidOut->paint(p, kFarFuture);
  return image;
}

void ChartView::wake() {
  // Starting a running QTimer restarts its interval, so without the test frequent calls could keep
  // putting the next tick off.
  if (!ticker_.isActive()) ticker_.start();
}

void ChartView::tick() {
  const qint64 now = clock_->nowMs();
  Runtime& r = *runtime_;
  if (!interaction_->tick(now)) return;
  const TooltipBehavior* b = tooltipOf(description_);
  bool tooltipTimed = false;
  if (r.tooltip && b && !b->shouldAlwaysShow) {
    // A tooltip shown at 1000 with a duration of 3000 is hidden by the first tick at 4000 or
    // later.
    if (now - r.tooltipShownAt >= b->duration) hideTooltip();
    else tooltipTimed = true;
  }
  // Kept out of the condition below, where short-circuiting could skip the expiry itself.
  const bool trackingTimed = tracking_->expireTracking(now);
  const bool animating = moving(now);
  // The frame after the end of an animation is the finished state; it is asked for once.
  if (animating || paintedMidAnimation_) update();
  // The timer runs on while an animation, a timeout or a pending tap is open, or while a press
  // that has not moved may still become a long press.
  if (!animating && !tooltipTimed && !trackingTimed && !r.pendingTap && !(r.press && !r.moved && !r.longPressFired))
    ticker_.stop();
}

// A fading tooltip answers at once; otherwise the scene is asked, and laid out first if there is
// none.
bool ChartView::moving(qint64 now) const {
  const TooltipBehavior* b = tooltipOf(description_);
  const bool fading = runtime_->tooltip && b && now - runtime_->tooltipShownAt < b->animationDuration;
  return fading || scene().animating(now);
}

// A hidden view paints nothing: only its animations count.
bool ChartView::isSettled() const { return !(paintedMidAnimation_ && isVisible()) && !moving(clock_->nowMs()); }

void ChartView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  interaction_->pointerDown(e->position());
}

// Qt sends this event in place of the second press, so forwarding it gives the controller a press
// for the second release.
void ChartView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ChartView::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  interaction_->pointerMove(e->position());
}

void ChartView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  interaction_->pointerUp(e->position());
}

// The controller sees events first; those it declines go to QWidget, which calls the handlers
// above.
bool ChartView::event(QEvent* e) { return interaction_->event(e) || QWidget::event(e); }

void ChartView::wheelEvent(QWheelEvent* e) {
  // The QWidget default ignores the event, so a parent such as a scroll area can still use a wheel
  // turn the chart did not take.
  if (!interaction_->wheelEvent(e)) QWidget::wheelEvent(e);
}

void ChartView::zoomBy(double scale) { zoomPan_->zoomBy(scale); }
void ChartView::zoomToFactor(double factor) { zoomPan_->zoomToFactor(factor); }
void ChartView::resetZoom() { zoomPan_->resetZoom(); }
void ChartView::panToDirection(const QString& direction) { zoomPan_->panToDirection(direction); }
std::pair<double, double> ChartView::visibleRange(bool xAxis) const { return zoomPan_->visibleRange(xAxis); }
double ChartView::zoomFactor(bool xAxis) const { return zoomPan_->zoomFactor(xAxis); }

std::optional<QRectF> ChartView::zoomRect() const { return runtime_->zoomRect; }

QRectF ChartView::plotArea() const { return scene().plotArea(); }

QList<PointRef> ChartView::selectedPoints() const { return interaction_->selectedPoints(); }
void ChartView::selectPoint(PointRef ref) { interaction_->selectPoint(ref); }
void ChartView::clearSelection() { interaction_->clearSelection(); }

void ChartView::showTrackballAt(QPointF position) { tracking_->showTrackballAt(position); }
void ChartView::hideTrackball() { tracking_->hideTrackball(); }
bool ChartView::isTrackballShown() const { return tracking_->isTrackballShown(); }
std::vector<TrackedPoint> ChartView::trackballPoints() const { return tracking_->trackballPoints(); }
QStringList ChartView::trackballTexts() const { return tracking_->trackballTexts(); }

void ChartView::showCrosshairAt(QPointF position) { tracking_->showCrosshairAt(position); }
void ChartView::hideCrosshair() { tracking_->hideCrosshair(); }
bool ChartView::isCrosshairShown() const { return tracking_->isCrosshairShown(); }
QStringList ChartView::crosshairAxisTexts() const { return tracking_->crosshairAxisTexts(); }

void ChartView::showTooltipAt(QPointF position) { tracking_->showTooltipAt(position); }
void ChartView::showTooltip(int seriesIndex, int pointIndex) { tracking_->showTooltip(seriesIndex, pointIndex); }
void ChartView::hideTooltip() { tracking_->hideTooltip(); }
bool ChartView::isTooltipShown() const { return tracking_->isTooltipShown(); }
QString ChartView::tooltipHeader() const { return tracking_->tooltipHeader(); }
QString ChartView::tooltipText() const { return tracking_->tooltipText(); }

// Taken at the clock's present time, while visibleRange asks the zoom controller.
std::pair<double, double> ChartView::shownAxisRange(bool xAxis) const {
  return scene().shownRange(xAxis, clock_->nowMs());
}

std::optional<PointRef> ChartView::pointAt(QPointF position) const { return scene().hitPoint(position); }

bool ChartView::isSeriesVisible(int seriesIndex) const {
  const SeriesBase* s = seriesOf(description_, seriesIndex);
  if (!s) return false;
  // Looked up with constFind because operator[] would insert an entry, and setChart would then
  // take the series as already shown.
  const auto it = runtime_->series.constFind(Runtime::seriesId(s->key, seriesIndex));
  // A visibility set at run time overrides the description's own flag.
  return it != runtime_->series.constEnd() && it->visible ? *it->visible : s->visible;
}

// Only hidden indexes are stored, so one that matches no point also counts as visible.
bool ChartView::isPointVisible(int pointIndex) const { return !runtime_->hiddenPoints.contains(pointIndex); }

}  // namespace chart
