#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>

#include "indicator/indicator_layer.h"
#include <cmath>

#include "interaction/point_selection.h"
#include "interaction/tooltip_painter.h"
#include "interaction/tracking_painter.h"
#include "view/scene_factory.h"

namespace chart {
namespace {

constexpr qint64 kDoubleTapWindow = 300;
constexpr qint64 kLongPress = 500;
constexpr double kTapSlop = 10;
// Export and image captures show everything fully drawn.
constexpr qint64 kFarFuture = std::numeric_limits<qint64>::max() / 4;

std::optional<QLocale>* localeOf(ChartDescription& d) {
  if (auto* c = std::get_if<CartesianChart>(&d)) return &c->locale;
  if (auto* c = std::get_if<CircularChart>(&d)) return &c->locale;
  if (auto* c = std::get_if<RadialGauge>(&d)) return &c->locale;
  if (auto* c = std::get_if<FunnelChart>(&d)) return &c->locale;
  if (auto* c = std::get_if<PyramidChart>(&d)) return &c->locale;
  return nullptr;
}

std::optional<Qt::LayoutDirection>* directionOf(ChartDescription& d) {
  if (auto* c = std::get_if<CartesianChart>(&d)) return &c->direction;
  if (auto* c = std::get_if<CircularChart>(&d)) return &c->direction;
  if (auto* c = std::get_if<FunnelChart>(&d)) return &c->direction;
  if (auto* c = std::get_if<PyramidChart>(&d)) return &c->direction;
  return nullptr;
}

// The explode settings of a chart whose points a tap pulls out: whether on, the gesture, and the
// point exploded before any tap.
struct ExplodeOnTap {
  bool on = false;
  ActivationMode gesture = ActivationMode::SingleTap;
  int initial = -1;
};
ExplodeOnTap explodeOf(const ChartDescription& d) {
  if (const auto* c = std::get_if<CircularChart>(&d); c && !c->series.empty()) {
    const CircularSeries& s = c->series.front();
    return {s.explode && !s.explodeAll && s.type != SeriesType::RadialBar, s.explodeGesture, s.explodeIndex};
  }
  if (const auto* c = std::get_if<FunnelChart>(&d)) return {c->series.explode, c->series.explodeGesture, c->series.explodeIndex};
  if (const auto* c = std::get_if<PyramidChart>(&d)) return {c->series.explode, c->series.explodeGesture, c->series.explodeIndex};
  return {};
}

std::function<void(const SelectionArgs&)> selectionHandlerOf(const ChartDescription& d) {
  if (const auto* c = std::get_if<CircularChart>(&d)) return c->onSelectionChanged;
  if (const auto* c = std::get_if<FunnelChart>(&d)) return c->onSelectionChanged;
  if (const auto* c = std::get_if<PyramidChart>(&d)) return c->onSelectionChanged;
  return {};
}

// Whether the widget or an ancestor in its window was given a locale with setLocale.
bool hasSetLocale(const QWidget* w) {
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->testAttribute(Qt::WA_SetLocale)) return true;
  return false;
}

}  // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), clock_(std::make_shared<SystemClock>()), runtime_(std::make_unique<Runtime>()) {
  ticker_.setInterval(16);
  connect(&ticker_, &QTimer::timeout, this, &ChartView::tick);
  setAttribute(Qt::WA_AcceptTouchEvents);
}

ChartView::~ChartView() = default;

void ChartView::setClock(std::shared_ptr<Clock> clock) {
  if (clock_) disconnect(clock_.get(), nullptr, this, nullptr);
  clock_ = std::move(clock);
  connect(clock_.get(), &Clock::advanced, this, &ChartView::tick);
}

void ChartView::setChart(ChartDescription description) {
  const QString key = keyOf(description);
  if (description.index() != description_.index() || key != runtime_->chartKey) {
    *runtime_ = Runtime{};
    runtime_->chartKey = key;
  } else if (scene_) {
    // The same chart with new values: its marks move from where they are drawn now.
    scene_->keepMarks(*runtime_, clock_->nowMs());
  }
  description_ = std::move(description);
  runtime_->extents.clear();
  const std::optional<QLocale>* own = localeOf(description_);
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
    if (!runtime_->series.contains(id)) runtime_->series[id].firstShown = now;
  }
  if (const auto* c = std::get_if<CartesianChart>(&description_))
    for (int i = 0; i < int(c->indicators.size()); ++i)
      if (!runtime_->series.contains(IndicatorLayer::runtimeId(i))) runtime_->series[IndicatorLayer::runtimeId(i)].firstShown = now;
  rebuild();
  handSeriesControllers();
}

void ChartView::notifyDataChanged() {
  runtime_->extents.clear();
  rebuild();
}

void ChartView::notifyDataAppended() {
  runtime_->extents.clear();
  if (!scene_ || !scene_->append()) return rebuild();
  update();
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
  if (localeFollowsWidget_) *localeOf(description_) = hasSetLocale(this) ? std::optional(locale()) : std::nullopt;
  if (directionFollowsWidget_) *directionOf(description_) = layoutDirection();
}

void ChartView::rebuild() {
  scene_.reset();
  hideTrackball();
  hideCrosshair();
  if (!reportRanges()) return;
  if (runtime_->tooltipRef) {
    const TooltipBehavior* b = tooltipOf(description_);
    runtime_->tooltip = b ? scene().tooltip(*runtime_->tooltipRef, *b) : std::nullopt;
    if (runtime_->tooltip && b->builder) runtime_->tooltip->painted = b->builder(runtime_->tooltip->args);
    if (!runtime_->tooltip) runtime_->tooltipRef.reset();
  }
  // A trendline's tooltip has no point to follow into the new layout.
  if (!runtime_->tooltipRef) runtime_->tooltip.reset();
  // What the window shows is the old layout until the next paint.
  paintedMidAnimation_ = true;
  update();
  wake();
}

Scene& ChartView::scene() const {
  if (!scene_) {
    const Theme theme = themeFor(description_, palette().color(QPalette::Window));
    scene_ = makeScene(description_, QRectF(rect()), theme, runtime_.get());
    scene_->legendScroll = runtime_->legendScroll;
    scene_->keepExtents(*runtime_);
    // Each layout's fits are reported once, outside the paint or build that made them.
    if (auto reports = scene_->trendlineReports(); !reports.empty())
      QTimer::singleShot(0, this, [reports = std::move(reports)] {
        for (const TrendlineReport& r : reports) r.callback(r.params);
      });
    // Auto-scrolling put the x axis at the end of new data: a pan moves on from there.
    if (scene_->autoScrolled()) {
      const std::optional<zoom::Window> w = scene_->axisWindow(true);
      runtime_->autoScrolledTo = w->actualMax;
      runtime_->xVisible = w->zoomed() ? std::optional(std::pair(w->min, w->max)) : std::nullopt;
    }
  }
  return *scene_;
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qint64 now = clock_->nowMs();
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
    paintTooltip(p, QRectF(rect()), *runtime_->tooltip, *b, themeFor(description_, palette().color(QPalette::Window)), fade);
  }
  if (const TrackballBehavior* t = trackballOf(description_); t && !runtime_->trackball.empty())
    paintTrackball(p, QRectF(rect()), runtime_->trackball, *t, themeFor(description_, palette().color(QPalette::Window)));
  if (const CrosshairBehavior* c = crosshairOf(description_); c && runtime_->crosshair)
    paintCrosshair(p, QRectF(rect()), *runtime_->crosshair, *c, themeFor(description_, palette().color(QPalette::Window)));
  if (const ZoomPanBehavior* z = zoomBehavior(); z && runtime_->zoomRect) {
    const Theme theme = themeFor(description_, palette().color(QPalette::Window));
    const QColor border = z->selectionRectBorderColor.value_or(theme.axisLine);
    QColor fill = z->selectionRectColor.value_or(border);
    if (!z->selectionRectColor) fill.setAlphaF(0.15f);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(z->selectionRectBorderWidth > 0 ? QPen(border, z->selectionRectBorderWidth) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRect(*runtime_->zoomRect);
  }
}

void ChartView::resizeEvent(QResizeEvent*) { rebuild(); }

void ChartView::changeEvent(QEvent* e) {
  if (e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange) followLocale();
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::LocaleChange || e->type() == QEvent::LayoutDirectionChange)
    rebuild();
  QWidget::changeEvent(e);
}

QImage ChartView::toImage(qreal pixelRatio) const {
  QImage image(size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  scene().paint(p, kFarFuture);
  return image;
}

void ChartView::wake() {
  if (!ticker_.isActive()) ticker_.start();
}

void ChartView::tick() {
  const qint64 now = clock_->nowMs();
  Runtime& r = *runtime_;
  if (r.pendingTap && now - r.pendingTapAt > kDoubleTapWindow) {
    const QPointF at = *r.pendingTap;
    r.pendingTap.reset();
    if (!singleTap(at)) return;
  }
  if (r.press && !r.moved && !r.longPressFired && now - r.pressAt >= kLongPress) {
    r.longPressFired = true;
    const QPointF at = *r.press;
    if (!longPress(at)) return;
    // A long press on the plot area arms the zoom rectangle.
    const ZoomPanBehavior* z = zoomBehavior();
    if (r.press && z && z->enableSelectionZooming && r.drag == Runtime::Drag::None && scene().plotArea().contains(at)) {
      r.drag = Runtime::Drag::Rect;
      r.zoomRect = QRectF(at, at);
      update();
    }
  }
  const TooltipBehavior* b = tooltipOf(description_);
  bool tooltipTimed = false;
  if (r.tooltip && b && !b->shouldAlwaysShow) {
    if (now - r.tooltipShownAt >= b->duration) hideTooltip();
    else tooltipTimed = true;
  }
  const bool trackingTimed = expireTracking(now);
  const bool animating = moving(now);
  // The frame after the end of an animation is the finished state; it is asked for once.
  if (animating || paintedMidAnimation_) update();
  if (!animating && !tooltipTimed && !trackingTimed && !r.pendingTap && !(r.press && !r.moved && !r.longPressFired)) ticker_.stop();
}

bool ChartView::moving(qint64 now) const {
  const TooltipBehavior* b = tooltipOf(description_);
  const bool fading = runtime_->tooltip && b && now - runtime_->tooltipShownAt < b->animationDuration;
  return fading || scene().animating(now);
}

// A hidden view paints nothing: only its animations count.
bool ChartView::isSettled() const { return !(paintedMidAnimation_ && isVisible()) && !moving(clock_->nowMs()); }

void ChartView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pointerDown(e->position());
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ChartView::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  pointerMove(e->position());
}

void ChartView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pointerUp(e->position());
}

bool ChartView::event(QEvent* e) {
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
        const ZoomPanBehavior* z = zoomBehavior();
        if (r.pinch && r.pinch->first > 0 && distance > 0 && z && z->enablePinching)
          scaleAround(distance / r.pinch->first, middle);
        r.pinch = std::pair(distance, middle);
        if (ends) r.pinch.reset();
      } else if (points.size() == 1 && !r.pinch) {
        const QPointF at = points[0].position();
        if (e->type() == QEvent::TouchBegin) pointerDown(at);
        else if (e->type() == QEvent::TouchUpdate) pointerMove(at);
        else if (e->type() == QEvent::TouchEnd) pointerUp(at);
        else r.press.reset();
      } else if (ends) {
        r.pinch.reset();
      }
      e->accept();
      return true;
    }
    case QEvent::NativeGesture: {
      const auto* g = static_cast<QNativeGestureEvent*>(e);
      const ZoomPanBehavior* z = zoomBehavior();
      if (g->gestureType() != Qt::ZoomNativeGesture || !z || !z->enablePinching) break;
      scaleAround(1 + g->value(), g->position());
      e->accept();
      return true;
    }
    default: break;
  }
  return QWidget::event(e);
}

void ChartView::pointerDown(QPointF position) {
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionDown) {
    // A copy: the handler may give this view a new description, or delete it.
    const auto handler = c->onChartTouchInteractionDown;
    const QPointer<ChartView> self(this);
    handler(position);
    if (!self) return;
  }
  Runtime& r = *runtime_;
  r.press = position;
  r.pressAt = clock_->nowMs();
  r.longPressFired = false;
  r.lastPointer = position;
  r.moved = false;
  r.drag = Runtime::Drag::None;
  r.panned = false;
  r.zoomRect.reset();
  wake();
}

// A move while pressed: the touch-move event, then one of the zoom rectangle, a following
// trackball or crosshair, or a pan.
void ChartView::pointerMove(QPointF position) {
  if (!runtime_->press) return;
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionMove) {
    const auto handler = c->onChartTouchInteractionMove;
    const QPointer<ChartView> self(this);
    handler(position);
    if (!self) return;
  }
  Runtime& r = *runtime_;
  if (!r.press) return;
  if (!r.moved && QLineF(*r.press, position).length() > kTapSlop) r.moved = true;
  const QPointF step = position - r.lastPointer;
  r.lastPointer = position;
  if (r.drag == Runtime::Drag::Rect) {
    const QRectF plot = scene().plotArea();
    const QPointF to(qBound(plot.left(), position.x(), plot.right()), qBound(plot.top(), position.y(), plot.bottom()));
    r.zoomRect = QRectF(*r.press, to).normalized();
    update();
    return;
  }
  if (r.drag != Runtime::Drag::Pan && followDrag(position)) {
    r.drag = Runtime::Drag::Follow;
    return;
  }
  if (!r.moved) return;
  const ZoomPanBehavior* z = zoomBehavior();
  if (!z || !z->enablePanning || !scene().plotArea().contains(*r.press)) return;
  // The first step past the slop takes the whole way from the press.
  const QPointF delta = r.drag == Runtime::Drag::Pan ? step : position - *r.press;
  r.drag = Runtime::Drag::Pan;
  if (panBy(delta)) r.panned = true;
}

void ChartView::pointerUp(QPointF position) {
  if (!runtime_->press) return;
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionUp) {
    const auto handler = c->onChartTouchInteractionUp;
    const QPointer<ChartView> self(this);
    handler(position);
    if (!self) return;
  }
  const Runtime::Drag drag = runtime_->drag;
  if (!release(position)) return;
  if (drag == Runtime::Drag::Follow) endFollow();
}

// The release's own effects: the end of a rectangle zoom or a pan, a swipe, or a tap.
bool ChartView::release(QPointF position) {
  Runtime& r = *runtime_;
  if (!r.press) return true;
  const QPointF pressedAt = *r.press;
  // A shown trackball's or crosshair's hide delay starts.
  r.releasedAt = clock_->nowMs();
  wake();
  const bool moved = r.moved || QLineF(pressedAt, position).length() > kTapSlop;
  const bool wasLong = r.longPressFired;
  const Runtime::Drag drag = r.drag;
  const bool panned = r.panned;
  r.press.reset();
  r.drag = Runtime::Drag::None;
  r.panned = false;
  if (drag == Runtime::Drag::Rect) {
    const std::optional<QRectF> rect = r.zoomRect;
    r.zoomRect.reset();
    if (rect) zoomToRect(*rect);
    update();
    return true;
  }
  if (drag == Runtime::Drag::Follow || panned) return true;
  if (moved) return swipe(pressedAt, position);
  if (wasLong) return true;
  const qint64 now = clock_->nowMs();
  const QPointF pos = position;

  if (const auto item = scene().hitLegend(pos)) {
    const Legend* legend = nullptr;
    if (const auto* c = std::get_if<CartesianChart>(&description_)) legend = &c->legend;
    if (const auto* c = std::get_if<CircularChart>(&description_)) legend = &c->legend;
    if (const auto* c = std::get_if<FunnelChart>(&description_)) legend = &c->legend;
    if (const auto* c = std::get_if<PyramidChart>(&description_)) legend = &c->legend;
    LegendTapArgs args{item->series, item->point, legend && legend->toggleSeriesVisibility};
    if (legend && legend->onTap) {
      const auto handler = legend->onTap;
      const QPointer<ChartView> self(this);
      handler(args);
      if (!self) return false;
    }
    if (args.toggle) {
      if (item->point >= 0) {
        if (!r.hiddenPoints.remove(item->point)) r.hiddenPoints.insert(item->point);
      } else {
        const SeriesBase* s = seriesOf(description_, item->series);
        r.series[Runtime::seriesId(s ? s->key : QString(), item->series)].visible = !isSeriesVisible(item->series);
      }
      hideTooltip();
      rebuild();
    }
    return true;
  }

  if (r.pendingTap && now - r.pendingTapAt <= kDoubleTapWindow && QLineF(*r.pendingTap, pos).length() <= 2 * kTapSlop) {
    r.pendingTap.reset();
    const QPointer<ChartView> self(this);
    if (!doubleTap(pos) || !self) return false;
    const ZoomPanBehavior* z = zoomBehavior();
    if (z && z->enableDoubleTapZooming && scene().plotArea().contains(pos)) scaleAround(2, pos);
    return true;
  }
  bool waits = false;
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable && b->activationMode == ActivationMode::DoubleTap) waits = true;
  if (const ZoomPanBehavior* z = zoomBehavior(); z && z->enableDoubleTapZooming) waits = true;
  for (int i = 0, n = seriesCount(description_); i < n && !waits; ++i)
    if (const SeriesBase* s = seriesOf(description_, i)) waits = bool(s->onPointDoubleTap);
  if (waits) {
    r.pendingTap = pos;
    r.pendingTapAt = now;
    wake();
    return true;
  }
  return singleTap(pos);
}

bool ChartView::followDrag(QPointF position) {
  bool followed = false;
  if (!runtime_->trackball.empty()) showTrackballAt(position), followed = true;
  if (runtime_->crosshair) showCrosshairAt(position), followed = true;
  return followed;
}

void ChartView::endFollow() {}

// A drag over the plot area that panned nothing: the swipe event, then more data at an end the
// x axis shows.
bool ChartView::swipe(QPointF from, QPointF to) {
  const auto* c = std::get_if<CartesianChart>(&description_);
  if (!c || !scene().plotArea().contains(from)) return true;
  const bool transposed = scene().isTransposed();
  const double along = transposed ? to.y() - from.y() : to.x() - from.x();
  if (along == 0) return true;
  // Towards the end the content moves back along the axis: right to left on a plain x axis,
  // top to bottom on a plain vertical one.
  const bool inversed = c->primaryXAxis.inversed;
  const bool towardsEnd = (transposed ? along > 0 : along < 0) != inversed;
  const ChartSwipeDirection direction = towardsEnd ? ChartSwipeDirection::End : ChartSwipeDirection::Start;
  if (c->onPlotAreaSwipe) {
    const auto handler = c->onPlotAreaSwipe;
    const QPointer<ChartView> self(this);
    handler(direction);
    if (!self) return false;
  }
  c = std::get_if<CartesianChart>(&description_);
  if (!c || !c->loadMoreIndicatorBuilder) return true;
  const std::optional<zoom::Window> w = scene().axisWindow(true);
  if (!w) return true;
  const double slack = (w->actualMax - w->actualMin) * 1e-9;
  if (towardsEnd ? w->max < w->actualMax - slack : w->min > w->actualMin + slack) return true;
  const auto builder = c->loadMoreIndicatorBuilder;
  const QPointer<ChartView> self(this);
  QWidget* indicator = builder(direction);
  if (!self) return false;
  if (loadMoreIndicator_ && loadMoreIndicator_ != indicator) delete loadMoreIndicator_.data();
  loadMoreIndicator_ = indicator;
  if (indicator) {
    indicator->setParent(this);
    indicator->setGeometry(scene().plotArea().toRect());
    indicator->show();
    indicator->raise();
  }
  return true;
}

void ChartView::wheelEvent(QWheelEvent* e) {
  const double range = scene().legendScrollRange();
  if (range > 0 && scene().legendRect().contains(e->position())) {
    runtime_->legendScroll = qBound(0.0, runtime_->legendScroll - e->angleDelta().y() / 120.0 * 20, range);
    scene().legendScroll = runtime_->legendScroll;
    update();
    return;
  }
  const ZoomPanBehavior* z = zoomBehavior();
  if (!z || !z->enableMouseWheelZooming || e->angleDelta().y() == 0 || !scene().plotArea().contains(e->position()))
    return QWidget::wheelEvent(e);
  scaleAround(std::pow(1.25, e->angleDelta().y() / 120.0), e->position());
  e->accept();
}

const ZoomPanBehavior* ChartView::zoomBehavior() const {
  const auto* c = std::get_if<CartesianChart>(&description_);
  return c && c->zoomPanBehavior ? &*c->zoomPanBehavior : nullptr;
}

namespace {

bool zoomsX(const ZoomPanBehavior* z) { return !z || z->zoomMode != ZoomMode::Y; }
bool zoomsY(const ZoomPanBehavior* z) { return !z || z->zoomMode != ZoomMode::X; }
double smallestFactor(const ZoomPanBehavior* z) { return z ? z->maximumZoomLevel : 0.01; }

// Equal but for rounding.
bool sameWindow(const std::optional<zoom::Window>& a, const std::optional<zoom::Window>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  const double slack = (a->actualMax - a->actualMin) * 1e-9;
  return std::abs(a->min - b->min) <= slack && std::abs(a->max - b->max) <= slack;
}

}  // namespace

// Keeps the shown ranges; a window showing the whole range keeps nothing.
void ChartView::setWindows(const std::optional<zoom::Window>& x, const std::optional<zoom::Window>& y) {
  const auto keep = [](const std::optional<zoom::Window>& w) -> std::optional<std::pair<double, double>> {
    if (!w || !w->zoomed()) return std::nullopt;
    return std::pair(w->min, w->max);
  };
  const auto oldX = runtime_->xVisible, oldY = runtime_->yVisible;
  if (x) runtime_->xVisible = keep(x);
  if (y) runtime_->yVisible = keep(y);
  if (oldX != runtime_->xVisible || oldY != runtime_->yVisible) rebuild();
}

bool ChartView::panBy(QPointF pixels) {
  const ZoomPanBehavior* z = zoomBehavior();
  const bool transposed = scene().isTransposed();
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = scene().axisWindow(true);
  if (zoomsY(z)) y = scene().axisWindow(false);
  const std::optional<zoom::Window> x0 = x, y0 = y;
  if (x) x = zoom::pan(*x, transposed ? pixels.y() : pixels.x());
  if (y) y = zoom::pan(*y, transposed ? pixels.x() : pixels.y());
  if (sameWindow(x, x0) && sameWindow(y, y0)) return false;
  setWindows(x, y);
  return true;
}

void ChartView::scaleAround(double scale, QPointF anchor) {
  const ZoomPanBehavior* z = zoomBehavior();
  const bool transposed = scene().isTransposed();
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = scene().axisWindow(true);
  if (zoomsY(z)) y = scene().axisWindow(false);
  if (x) x = zoom::scaleAround(*x, scale, transposed ? anchor.y() : anchor.x(), smallestFactor(z));
  if (y) y = zoom::scaleAround(*y, scale, transposed ? anchor.x() : anchor.y(), smallestFactor(z));
  setWindows(x, y);
}

// A rectangle without extent along an axis the zoom changes leaves the zoom as it was.
void ChartView::zoomToRect(const QRectF& rect) {
  const ZoomPanBehavior* z = zoomBehavior();
  const bool transposed = scene().isTransposed();
  const double xExtent = transposed ? rect.height() : rect.width(), yExtent = transposed ? rect.width() : rect.height();
  if ((zoomsX(z) && xExtent < 1) || (zoomsY(z) && yExtent < 1)) return;
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = scene().axisWindow(true);
  if (zoomsY(z)) y = scene().axisWindow(false);
  const auto along = [&](zoom::Window w, double a, double b) {
    return zoom::show(w, w.valueAt(a), w.valueAt(b), smallestFactor(z));
  };
  if (x) x = transposed ? along(*x, rect.top(), rect.bottom()) : along(*x, rect.left(), rect.right());
  if (y) y = transposed ? along(*y, rect.left(), rect.right()) : along(*y, rect.top(), rect.bottom());
  setWindows(x, y);
}

void ChartView::zoomBy(double scale) {
  const QPointF middle = scene().plotArea().center();
  scaleAround(scale, middle);
}

void ChartView::zoomToFactor(double factor) {
  const ZoomPanBehavior* z = zoomBehavior();
  std::optional<zoom::Window> x, y;
  if (zoomsX(z)) x = scene().axisWindow(true);
  if (zoomsY(z)) y = scene().axisWindow(false);
  const auto to = [&](zoom::Window w) {
    const double mid = (w.min + w.max) / 2, half = (w.actualMax - w.actualMin) * factor / 2;
    return zoom::show(w, mid - half, mid + half, smallestFactor(z));
  };
  if (x) x = to(*x);
  if (y) y = to(*y);
  setWindows(x, y);
}

void ChartView::resetZoom() {
  if (!runtime_->xVisible && !runtime_->yVisible) return;
  runtime_->xVisible.reset();
  runtime_->yVisible.reset();
  rebuild();
}

void ChartView::panToDirection(const QString& direction) {
  const QRectF plot = scene().plotArea();
  const double dx = plot.width() / 10, dy = plot.height() / 10;
  if (direction == QLatin1String("left")) panBy({dx, 0});
  else if (direction == QLatin1String("right")) panBy({-dx, 0});
  else if (direction == QLatin1String("top")) panBy({0, dy});
  else if (direction == QLatin1String("bottom")) panBy({0, -dy});
}

std::pair<double, double> ChartView::visibleRange(bool xAxis) const {
  const std::optional<zoom::Window> w = scene().axisWindow(xAxis);
  if (!w) return {0, 0};
  return scene().valuesOf(xAxis, w->min, w->max);
}

double ChartView::zoomFactor(bool xAxis) const {
  const std::optional<zoom::Window> w = scene().axisWindow(xAxis);
  return w ? w->factor() : 1;
}

std::optional<QRectF> ChartView::zoomRect() const { return runtime_->zoomRect; }

QRectF ChartView::plotArea() const { return scene().plotArea(); }

// Tells the range-changed handler of axes whose whole or shown range changed; a shown range it
// replaces is kept and the chart laid out again.
bool ChartView::reportRanges() {
  const auto* c = std::get_if<CartesianChart>(&description_);
  if (!c || !c->onActualRangeChanged || rect().isEmpty()) return true;
  for (const bool xAxis : {true, false}) {
    const std::optional<zoom::Window> w = scene().axisWindow(xAxis);
    if (!w) continue;
    const auto [actualMin, actualMax] = scene().valuesOf(xAxis, w->actualMin, w->actualMax);
    const auto [visibleMin, visibleMax] = scene().valuesOf(xAxis, w->min, w->max);
    const std::array<double, 4> now{actualMin, actualMax, visibleMin, visibleMax};
    std::optional<std::array<double, 4>>& reported = xAxis ? runtime_->reportedX : runtime_->reportedY;
    if (reported == now) continue;
    reported = now;
    const Axis& axis = xAxis ? c->primaryXAxis : c->primaryYAxis;
    const bool horizontal = xAxis != scene().isTransposed();
    ActualRangeChangedArgs args{axis.name, horizontal ? Qt::Horizontal : Qt::Vertical, actualMin, actualMax, visibleMin, visibleMax};
    const auto handler = c->onActualRangeChanged;
    const QPointer<ChartView> self(this);
    handler(args);
    if (!self) return false;
    c = std::get_if<CartesianChart>(&description_);
    if (!c) return true;
    if (args.visibleMin == visibleMin && args.visibleMax == visibleMax) continue;
    const auto [from, to] = scene().unitsOf(xAxis, args.visibleMin, args.visibleMax);
    zoom::Window replaced = *scene().axisWindow(xAxis);
    replaced = zoom::show(replaced, from, to, 0);
    (xAxis ? runtime_->xVisible : runtime_->yVisible) =
        replaced.zoomed() ? std::optional(std::pair(replaced.min, replaced.max)) : std::nullopt;
    scene_.reset();
    if (const std::optional<zoom::Window> after = scene().axisWindow(xAxis)) {
      const auto [vMin, vMax] = scene().valuesOf(xAxis, after->min, after->max);
      reported = std::array<double, 4>{actualMin, actualMax, vMin, vMax};
    }
  }
  return true;
}

bool ChartView::singleTap(QPointF position) {
  bool taken = false;
  if (!labelTap(position, taken)) return false;
  if (taken) return true;
  return firePoint(&SeriesBase::onPointTap, ActivationMode::SingleTap, position);
}

bool ChartView::doubleTap(QPointF position) {
  return firePoint(&SeriesBase::onPointDoubleTap, ActivationMode::DoubleTap, position);
}

bool ChartView::longPress(QPointF position) {
  return firePoint(&SeriesBase::onPointLongPress, ActivationMode::LongPress, position);
}

// A handler may set a new chart or delete the view (a modal dialog runs its own event loop), so a
// copy of it is called and the view checked afterwards.
bool ChartView::firePoint(PointHandler SeriesBase::*member, ActivationMode mode, QPointF position) {
  if (const auto hit = pointAt(position)) {
    const SeriesBase* s = seriesOf(description_, hit->series);
    if (s && s->*member) {
      const PointHandler handler = s->*member;
      const QPointer<ChartView> self(this);
      handler({hit->series, hit->point, position, scene().dataIndex(*hit)});
      if (!self) return false;
    }
    if (!tapEffects(*hit, mode)) return false;
  }
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable && b->activationMode == mode) showTooltipAt(position);
  const TrackballBehavior* t = trackballOf(description_);
  if (t && t->enable && t->activationMode == mode) showTrackballAt(position);
  const CrosshairBehavior* c = crosshairOf(description_);
  if (c && c->enable && c->activationMode == mode) showCrosshairAt(position);
  return true;
}

bool ChartView::tapEffects(PointRef hit, ActivationMode mode) {
  bool changed = false;
  const ExplodeOnTap explode = explodeOf(description_);
  if (explode.on && explode.gesture == mode) {
    const int current = runtime_->explodedPoint.value_or(explode.initial);
    runtime_->explodedPoint = current == hit.point ? -1 : hit.point;
    changed = true;
  }
  const SeriesBase* s = seriesOf(description_, hit.series);
  if (const auto* c = std::get_if<CartesianChart>(&description_)) {
    const bool selects = s && s->selectionBehavior && s->selectionBehavior->enable && mode == c->selectionGesture;
    if (selects && tapSelection(runtime_->selected, hit, s->selectionBehavior->toggleSelection, c->enableMultiSelection)) {
      changed = true;
      if (const auto handler = c->onSelectionChanged) {
        const bool selected = std::find(runtime_->selected.begin(), runtime_->selected.end(), hit) != runtime_->selected.end();
        const QPointer<ChartView> self(this);
        handler({hit.series, hit.point, selected});
        if (!self) return false;
      }
    }
  } else if (mode == ActivationMode::SingleTap && s && s->selectionBehavior && s->selectionBehavior->tap(hit)) {
    changed = true;
    if (const auto handler = selectionHandlerOf(description_)) {
      const QPointer<ChartView> self(this);
      handler({hit.series, hit.point, s->selectionBehavior->selected().has_value()});
      if (!self) return false;
    }
  }
  if (changed) rebuild();
  return true;
}

bool ChartView::labelTap(QPointF position, bool& taken) {
  const auto* c = std::get_if<CartesianChart>(&description_);
  if (!c) return true;
  const QPointer<ChartView> self(this);
  if (c->onDataLabelTapped) {
    if (const auto hit = scene().hitDataLabel(position)) {
      taken = true;
      const auto handler = c->onDataLabelTapped;
      handler(*hit);
      return bool(self);
    }
  }
  if (c->onAxisLabelTapped) {
    if (const auto hit = scene().hitAxisLabel(position)) {
      taken = true;
      const auto handler = c->onAxisLabelTapped;
      handler(*hit);
      return bool(self);
    }
  }
  return true;
}

QList<PointRef> ChartView::selectedPoints() const {
  return QList<PointRef>(runtime_->selected.begin(), runtime_->selected.end());
}

void ChartView::selectPoint(PointRef ref) {
  const auto* c = std::get_if<CartesianChart>(&description_);
  const SeriesBase* s = seriesOf(description_, ref.series);
  if (!c || !s || !s->selectionBehavior || !s->selectionBehavior->enable) return;
  if (tapSelection(runtime_->selected, ref, s->selectionBehavior->toggleSelection, c->enableMultiSelection)) rebuild();
}

void ChartView::clearSelection() {
  if (runtime_->selected.empty()) return;
  runtime_->selected.clear();
  rebuild();
}

void ChartView::showTrackballAt(QPointF position) {
  const TrackballBehavior* t = trackballOf(description_);
  if (!t || !t->enable) return;
  runtime_->trackball = scene().trackball(position, *t);
  runtime_->trackballShownAt = clock_->nowMs();
  update();
  wake();
}

void ChartView::hideTrackball() {
  if (runtime_->trackball.empty()) return;
  runtime_->trackball = {};
  update();
}

bool ChartView::isTrackballShown() const { return !runtime_->trackball.empty(); }
std::vector<TrackedPoint> ChartView::trackballPoints() const { return runtime_->trackball.points; }

QStringList ChartView::trackballTexts() const {
  QStringList texts;
  for (const TooltipContent& c : runtime_->trackball.tooltips) texts << c.args.text;
  return texts;
}

void ChartView::showCrosshairAt(QPointF position) {
  const CrosshairBehavior* c = crosshairOf(description_);
  if (!c || !c->enable) return;
  runtime_->crosshair = scene().crosshair(position, *c);
  runtime_->crosshairShownAt = clock_->nowMs();
  update();
  wake();
}

void ChartView::hideCrosshair() {
  if (!runtime_->crosshair) return;
  runtime_->crosshair.reset();
  update();
}

bool ChartView::isCrosshairShown() const { return runtime_->crosshair.has_value(); }

QStringList ChartView::crosshairAxisTexts() const {
  QStringList texts;
  if (runtime_->crosshair)
    for (const CrosshairShown::AxisTip& tip : runtime_->crosshair->tips) texts << tip.text;
  return texts;
}

// The hide delay counts from the later of the release and the last move; while the pointer is
// held, or with shouldAlwaysShow or no delay, nothing hides.
bool ChartView::expireTracking(qint64 now) {
  Runtime& r = *runtime_;
  bool waiting = false;
  const auto due = [&](bool shown, int delay, bool always, qint64 shownAt) {
    if (!shown || always || delay <= 0 || r.press) return false;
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

void ChartView::showTooltipAt(QPointF position) {
  if (const auto hit = pointAt(position)) return showTooltip(hit->series, hit->point);
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable) {
    if (auto line = scene().trendlineTooltip(position, *b)) {
      runtime_->tooltipRef.reset();
      runtime_->tooltip = std::move(line);
      runtime_->tooltipShownAt = clock_->nowMs();
      update();
      wake();
      return;
    }
  }
  hideTooltip();
}

void ChartView::showTooltip(int seriesIndex, int pointIndex) {
  const TooltipBehavior* b = tooltipOf(description_);
  if (!b || !b->enable) return;
  auto content = scene().tooltip({seriesIndex, pointIndex}, *b);
  if (!content) return hideTooltip();
  if (b->builder) content->painted = b->builder(content->args);
  runtime_->tooltipRef = PointRef{seriesIndex, pointIndex};
  runtime_->tooltip = std::move(content);
  runtime_->tooltipShownAt = clock_->nowMs();
  update();
  wake();
}

void ChartView::hideTooltip() {
  if (!runtime_->tooltip) return;
  runtime_->tooltip.reset();
  runtime_->tooltipRef.reset();
  update();
}

bool ChartView::isTooltipShown() const { return runtime_->tooltip.has_value(); }
std::pair<double, double> ChartView::shownAxisRange(bool xAxis) const { return scene().shownRange(xAxis, clock_->nowMs()); }

QString ChartView::tooltipHeader() const { return runtime_->tooltip ? runtime_->tooltip->args.header : QString(); }
QString ChartView::tooltipText() const { return runtime_->tooltip ? runtime_->tooltip->args.text : QString(); }

std::optional<PointRef> ChartView::pointAt(QPointF position) const { return scene().hitPoint(position); }

bool ChartView::isSeriesVisible(int seriesIndex) const {
  const SeriesBase* s = seriesOf(description_, seriesIndex);
  if (!s) return false;
  const auto it = runtime_->series.constFind(Runtime::seriesId(s->key, seriesIndex));
  return it != runtime_->series.constEnd() && it->visible ? *it->visible : s->visible;
}

bool ChartView::isPointVisible(int pointIndex) const { return !runtime_->hiddenPoints.contains(pointIndex); }

}  // namespace chart
