#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <algorithm>
#include <chart/view/chart_view.h>

#include "interaction/point_selection.h"
#include "interaction/tooltip_painter.h"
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
  const std::optional<QLocale>* own = localeOf(description_);
  localeFollowsWidget_ = own && !*own;
  const std::optional<Qt::LayoutDirection>* direction = directionOf(description_);
  directionFollowsWidget_ = direction && !*direction;
  followLocale();
  if (const TooltipBehavior* b = tooltipOf(description_)) b->attach(this);
  for (int i = 0, n = seriesCount(description_); i < n; ++i)
    if (const SeriesBase* s = seriesOf(description_, i); s && s->selectionBehavior) s->selectionBehavior->attach(this);
  if (const TrackballBehavior* b = trackballOf(description_)) b->attach(this);
  const qint64 now = clock_->nowMs();
  const int n = seriesCount(description_);
  for (int i = 0; i < n; ++i) {
    const SeriesBase* s = seriesOf(description_, i);
    const QString id = Runtime::seriesId(s ? s->key : QString(), i);
    if (!runtime_->series.contains(id)) runtime_->series[id].firstShown = now;
  }
  rebuild();
}

void ChartView::notifyDataChanged() { rebuild(); }

void ChartView::notifyDataAppended() {
  if (!scene_ || !scene_->append()) return rebuild();
  update();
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
  if (runtime_->tooltipRef) {
    const TooltipBehavior* b = tooltipOf(description_);
    runtime_->tooltip = b ? scene().tooltip(*runtime_->tooltipRef, *b) : std::nullopt;
    if (!runtime_->tooltip) runtime_->tooltipRef.reset();
  }
  update();
  wake();
}

Scene& ChartView::scene() const {
  if (!scene_) {
    const Theme theme = themeFor(description_, palette().color(QPalette::Window));
    scene_ = makeScene(description_, QRectF(rect()), theme, runtime_.get());
    scene_->legendScroll = runtime_->legendScroll;
  }
  return *scene_;
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qint64 now = clock_->nowMs();
  scene().paint(p, now);
  const TooltipBehavior* b = tooltipOf(description_);
  if (runtime_->tooltip && b) {
    const double fade = progress(now, runtime_->tooltipShownAt, 0, b->animationDuration);
    p.setRenderHint(QPainter::Antialiasing);
    paintTooltip(p, QRectF(rect()), *runtime_->tooltip, *b, themeFor(description_, palette().color(QPalette::Window)), fade);
  }
  if (const TrackballBehavior* t = trackballOf(description_); t && !runtime_->trackball.empty()) {
    const Theme theme = themeFor(description_, palette().color(QPalette::Window));
    p.setRenderHint(QPainter::Antialiasing);
    if (runtime_->trackballLine) {
      QPen pen(t->lineColor.value_or(theme.axisLine), t->lineWidth);
      if (!t->lineDashArray.isEmpty()) pen.setDashPattern(QVector<qreal>(t->lineDashArray.begin(), t->lineDashArray.end()));
      p.setPen(pen);
      p.drawLine(*runtime_->trackballLine);
    }
    TooltipBehavior look;
    look.textStyle = t->textStyle;
    look.canShowMarker = t->canShowMarker;
    for (const TooltipContent& c : runtime_->trackball) paintTooltip(p, QRectF(rect()), c, look, theme, 1);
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
  if (r.press && !r.longPressFired && now - r.pressAt >= kLongPress) {
    r.longPressFired = true;
    if (!longPress(*r.press)) return;
  }
  const TooltipBehavior* b = tooltipOf(description_);
  bool tooltipTimed = false;
  if (r.tooltip && b && !b->shouldAlwaysShow) {
    if (now - r.tooltipShownAt >= b->duration) hideTooltip();
    else tooltipTimed = true;
  }
  const bool fading = r.tooltip && b && now - r.tooltipShownAt < b->animationDuration;
  const bool animating = scene().animating(now);
  if (animating || fading) update();
  if (!animating && !fading && !tooltipTimed && !r.pendingTap && !(r.press && !r.longPressFired)) ticker_.stop();
}

void ChartView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (const auto* c = std::get_if<CartesianChart>(&description_); c && c->onChartTouchInteractionDown) {
    // A copy: the handler may give this view a new description, or delete it.
    const auto handler = c->onChartTouchInteractionDown;
    const QPointer<ChartView> self(this);
    handler(e->position());
    if (!self) return;
  }
  runtime_->press = e->position();
  runtime_->pressAt = clock_->nowMs();
  runtime_->longPressFired = false;
  wake();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void ChartView::mouseReleaseEvent(QMouseEvent* e) {
  Runtime& r = *runtime_;
  if (e->button() != Qt::LeftButton || !r.press) return;
  const QPointF pos = e->position();
  const bool moved = QLineF(*r.press, pos).length() > kTapSlop;
  const bool wasLong = r.longPressFired;
  r.press.reset();
  if (moved || wasLong) return;
  const qint64 now = clock_->nowMs();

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
      if (!self) return;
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
    return;
  }

  if (r.pendingTap && now - r.pendingTapAt <= kDoubleTapWindow && QLineF(*r.pendingTap, pos).length() <= 2 * kTapSlop) {
    r.pendingTap.reset();
    doubleTap(pos);
    return;
  }
  bool waits = false;
  const TooltipBehavior* b = tooltipOf(description_);
  if (b && b->enable && b->activationMode == ActivationMode::DoubleTap) waits = true;
  for (int i = 0, n = seriesCount(description_); i < n && !waits; ++i)
    if (const SeriesBase* s = seriesOf(description_, i)) waits = bool(s->onPointDoubleTap);
  if (waits) {
    r.pendingTap = pos;
    r.pendingTapAt = now;
    wake();
    return;
  }
  singleTap(pos);
}

void ChartView::wheelEvent(QWheelEvent* e) {
  const double range = scene().legendScrollRange();
  if (range <= 0 || !scene().legendRect().contains(e->position())) return QWidget::wheelEvent(e);
  runtime_->legendScroll = qBound(0.0, runtime_->legendScroll - e->angleDelta().y() / 120.0 * 20, range);
  scene().legendScroll = runtime_->legendScroll;
  update();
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
  runtime_->trackballLine.reset();
  runtime_->trackball = scene().trackball(position, *t, &runtime_->trackballLine);
  update();
}

void ChartView::hideTrackball() {
  if (runtime_->trackball.empty() && !runtime_->trackballLine) return;
  runtime_->trackball.clear();
  runtime_->trackballLine.reset();
  update();
}

QStringList ChartView::trackballTexts() const {
  QStringList texts;
  for (const TooltipContent& c : runtime_->trackball) texts << c.args.text;
  return texts;
}

void ChartView::showTooltipAt(QPointF position) {
  if (const auto hit = pointAt(position)) showTooltip(hit->series, hit->point);
  else hideTooltip();
}

void ChartView::showTooltip(int seriesIndex, int pointIndex) {
  const TooltipBehavior* b = tooltipOf(description_);
  if (!b || !b->enable) return;
  auto content = scene().tooltip({seriesIndex, pointIndex}, *b);
  if (!content) return hideTooltip();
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
