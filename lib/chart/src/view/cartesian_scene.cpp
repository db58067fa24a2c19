/*
 * Builds the scene of a chart and answers what is asked of it afterwards. The constructor runs the
 * stages in order: series and indicators are read into axis data, the frame is placed, the axes
 * are laid out, and then the geometry is built on them. Painting, hit tests and tracking are
 * passed to short-lived helpers that work on this scene. New data goes through append(), which
 * extends lines in place while the axes stay as they are and otherwise tries relayOut(). The
 * progress methods turn a time into a share of an animation, and the keep methods store in the
 * Runtime what a later scene starts from.
 */
#include "view/cartesian_scene.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

#include "core/draw.h"
#include "view/cartesian_axis_layout.h"
#include "view/cartesian_geometry_builder.h"
#include "view/cartesian_hit_tester.h"
#include "view/cartesian_painter.h"
#include "view/cartesian_series_reader.h"
#include "view/cartesian_tracker.h"

namespace chart {

CartesianScene::CartesianScene(const CartesianChart& chart, const QRectF& bounds, const Theme& theme,
                               const Runtime* runtime)
    : chart_(chart), theme_(theme), locale_(chart.locale.value_or(QLocale())), bounds_(bounds) {
  // Besides the chart's own flag, the type of the first series alone decides this.
  transposed_ = chart.isTransposed || (!chart.series.empty() && (chart.series[0].type == SeriesType::Bar ||
                                                                 chart.series[0].type == SeriesType::StackedBar ||
                                                                 chart.series[0].type == SeriesType::StackedBar100));
  draw::clearVectorUpperHalves();
  if (runtime) texts_ = runtime->texts;
  // These three run parallel to chart.axes, so one index from extraAxisOf() serves them all. They
  // get their size before reading starts, as data is then added by index.
  extraData_.resize(chart.axes.size());
  extraScales_.resize(chart.axes.size());
  extraOffsets_.assign(chart.axes.size(), 0);
  // Without this start range axisProgress() is 1, and the axes show their final range at once.
  if (runtime && chart.enableAxisAnimation && runtime->axisRanges)
    rangesFrom_ = runtime->axisRanges, rangesChangedAt_ = runtime->axisRangesAt;
  if (runtime) xVisible_ = runtime->xVisible, yVisible_ = runtime->yVisible, autoScrolledTo_ = runtime->autoScrolledTo;
  // Series and indicators both add to the axis data, so both are read before layoutAxes() makes
  // scales from it.
  CartesianSeriesReader(*this).readSeries(runtime);
  indicators_.read(
      chart, [this](const CartesianSeries& s) { return readerOf(s); },
      [this](const QString& axis) -> AxisData& { return indicatorAxisData(axis); }, runtime);
  std::vector<LegendItem> items;
  for (const SeriesGeom& g : series_) {
    const CartesianSeries& s = *g.series;
    // A hidden series keeps its entry, flagged as hidden. Just visibleInLegend removes it.
    if (!s.visibleInLegend) continue;
    items.push_back({s.name.isEmpty() ? QString("Series %1").arg(g.index) : s.name,
                     g.color,
                     s.type,
                     s.legendIcon,
                     s.marker,
                     !g.visible,
                     {g.index, -1}});
  }
  // Numbered from the count of series on, so an indicator's entry does not share an index with a
  // series.
  for (LegendItem& item : indicators_.legendItems(int(series_.size()))) items.push_back(std::move(item));
  // The handler may change a text, so it runs before the frame is placed with these items.
  renderLegendItems(items);
  frame_.setRightToLeft(chart.direction.value_or(locale_.textDirection()) == Qt::RightToLeft);
  frame_.place(bounds, chart.margin, chart.title, chart.legend, std::move(items), LegendPosition::Bottom);
  CartesianAxisLayout(*this).layoutAxes();
  CartesianGeometryBuilder(*this).buildGeometry();
  // Indicators are drawn on finished scales, so they are built after the axes.
  indicators_.build(
      xs_, [this](const QString& axis) -> const AxisScale& { return indicatorScale(axis); }, transposed_, plot_);
  if (runtime) markSelection(runtime->selected);
}

void CartesianScene::paint(QPainter& p, qint64 now) const { CartesianPainter(*this).paint(p, now); }

// The tester holds nothing but references into the scene, so one is made for each question at
// little cost and reads the present layout.
std::optional<PointRef> CartesianScene::hitPoint(QPointF position) const {
  return CartesianHitTester(*this).hitPoint(position);
}

std::optional<TooltipContent> CartesianScene::tooltip(PointRef ref, const TooltipBehavior& b) const {
  return CartesianHitTester(*this).tooltip(ref, b);
}

std::optional<TooltipContent> CartesianScene::trendlineTooltip(QPointF position, const TooltipBehavior& b) const {
  return CartesianHitTester(*this).trendlineTooltip(position, b);
}

std::optional<DataLabelTapArgs> CartesianScene::hitDataLabel(QPointF position) const {
  return CartesianHitTester(*this).hitDataLabel(position);
}

std::optional<AxisLabelTapArgs> CartesianScene::hitAxisLabel(QPointF position) const {
  return CartesianHitTester(*this).hitAxisLabel(position);
}

Tracking CartesianScene::trackball(QPointF position, const TrackballBehavior& b) const {
  return CartesianTracker(*this).trackball(position, b);
}

std::optional<CrosshairShown> CartesianScene::crosshair(QPointF position, const CrosshairBehavior& b) const {
  return CartesianTracker(*this).crosshair(position, b);
}

// In the order of the feed's members, made anew on each call.
std::vector<PointReader> CartesianScene::readersOf(const StackFeed& feed) const {
  std::vector<PointReader> readers;
  for (int i : feed.members()) readers.push_back(readerOf(chart_.series[std::size_t(i)]));
  return readers;
}

// A point outside a stack is mapped straight from its values, and an empty one has no place. In a
// stack the position also depends on the other members, so the feed works it out from readers of
// them all.
std::optional<QPointF> CartesianScene::pointPx(const SeriesGeom& g, int index, const ReadPoint& rp) const {
  const PixelMap map{&xs_, &ysOf(g), transposed_};
  if (g.stackFeed < 0) return rp.empty() ? std::nullopt : std::optional<QPointF>(map(rp.x, rp.y));
  const StackFeed& feed = stacks_[std::size_t(g.stackFeed)];
  return feed.pointPx(readersOf(feed), g, index, map);
}

// The full range, the shown part and the pixels of the shown part's ends, all measured in axis
// units.
std::optional<zoom::Window> CartesianScene::axisWindow(bool xAxis) const {
  const AxisScale& s = xAxis ? xs_ : ys_;
  return zoom::Window{s.actualMin(), s.actualMax(),           s.unitMin(),
                      s.unitMax(),   s.unitToPx(s.unitMin()), s.unitToPx(s.unitMax())};
}

// On a logarithmic axis the units are exponents: with base 10, units 0 to 3 are the values 1 to
// 1000. On other axes units and values are the same.
std::pair<double, double> CartesianScene::valuesOf(bool xAxis, double from, double to) const {
  const AxisScale& s = xAxis ? xs_ : ys_;
  if (!s.isLogarithmic()) return {from, to};
  return {std::pow(s.axis().logBase, from), std::pow(s.axis().logBase, to)};
}

// The reverse of valuesOf(): with base 10 the value 100 gives 2. On a logarithmic axis the values
// must be above zero, as the logarithm of others is not finite.
std::pair<double, double> CartesianScene::unitsOf(bool xAxis, double from, double to) const {
  const AxisScale& s = xAxis ? xs_ : ys_;
  if (!s.isLogarithmic()) return {from, to};
  const double ln = std::log(s.axis().logBase);
  return {std::log(from) / ln, std::log(to) / ln};
}

PointReader CartesianScene::readerOf(const CartesianSeries& s) const {
  const Axis& x = chart_.primaryXAxis;
  return PointReader(s, x.kind, locale_, categories_, x.kind == AxisKind::Category && x.arrangeByIndex);
}

// -1 stands for the primary y axis, both for a series that names no axis and for a name no axis
// has. The first axis of that name wins.
int CartesianScene::extraAxisOf(const CartesianSeries& s) const {
  if (s.yAxisName.isEmpty()) return -1;
  for (std::size_t i = 0; i < chart_.axes.size(); ++i)
    if (chart_.axes[i].name == s.yAxisName) return int(i);
  return -1;
}

// Must pick the same axis as indicatorScale(), or an indicator would widen one axis and be drawn
// on another. The test for an empty name keeps an indicator without an axis name off an extra axis
// that has none either.
AxisData& CartesianScene::indicatorAxisData(const QString& name) {
  for (std::size_t i = 0; i < chart_.axes.size(); ++i)
    if (!name.isEmpty() && chart_.axes[i].name == name) return extraData_[i];
  return yd_;
}

const AxisScale& CartesianScene::indicatorScale(const QString& name) const {
  for (std::size_t i = 0; i < chart_.axes.size(); ++i)
    if (!name.isEmpty() && chart_.axes[i].name == name) return extraScales_[i];
  return ys_;
}

// The counterpart of ysOf(): a series' values widen the same axis it is later drawn on.
AxisData& CartesianScene::ydOf(const SeriesGeom& g) {
  const int i = extraAxisOf(*g.series);
  return i < 0 ? yd_ : extraData_[std::size_t(i)];
}

const AxisScale& CartesianScene::ysOf(const SeriesGeom& g) const {
  const int i = extraAxisOf(*g.series);
  return i < 0 ? ys_ : extraScales_[std::size_t(i)];
}

// Takes in points added at the end of the series' data. InPlace means the axes did not move or
// nothing was new, LaidOut that relayOut() fitted the scene to moved axes, and No that a new scene
// has to be built. The new points are first read aside, so a refusal during reading changes
// nothing here.
Scene::Appended CartesianScene::append() {
  // Extra axes, slots by index and date slots are laid out anew.
  const Axis& xAxis = chart_.primaryXAxis;
  if (!chart_.axes.empty() || xAxis.kind == AxisKind::DateTimeCategory || xAxis.arrangeByIndex) return Appended::No;
  // Indicators are computed over the whole series.
  if (!chart_.indicators.empty()) return Appended::No;
  // A trendline is fitted to all the points anew.
  if (!trendlines_.empty()) return Appended::No;
  // Only lines and areas that keep no points grow in place; anything else is read anew.
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  // Widened on copies, which become the scene's own once the axes are known to stay.
  AxisData xd = xd_, yd = yd_;
  std::vector<std::vector<ReadPoint>> added(series_.size());
  bool any = false;
  for (size_t i = 0; i < series_.size(); ++i) {
    const SeriesGeom& g = series_[i];
    const PointReader reader = readerOf(*g.series);
    const int n = reader.count();
    if (n == g.count) continue;
    // Fewer points than before means data was taken away, which cannot be done in place.
    if (n < g.count || keepsPoints(*g.series)) return Appended::No;
    for (int k = g.count; k < n; ++k) {
      const ReadPoint rp = reader.read(k);
      // A category not on the axis yet changes the axis.
      if (chart_.primaryXAxis.kind == AxisKind::Category && std::isnan(rp.x)) return Appended::No;
      // Hidden series do not widen the axes unless all series are hidden. An area also counts
      // zero, so its axis takes in the base of the fill.
      if (!rp.empty() && (!anyVisible || g.visible)) {
        xd.add(rp.x);
        yd.add(rp.y);
        if (isAreaType(g.series->type)) yd.add(0);
      }
      // Empty points are kept too: they hold their place in the index and may break the line.
      added[i].push_back(rp);
    }
    any = true;
  }
  if (!any) return Appended::InPlace;
  // What reading the whole series would find now.
  std::vector<int> counts(series_.size(), 0);
  // The old count is saved because g.count moves on below. It gives each new point its data index:
  // with 100 old points, the third new one is 102.
  for (size_t i = 0; i < series_.size(); ++i) {
    SeriesGeom& g = series_[i];
    counts[i] = g.count;
    const auto extent = std::find_if(extents_.begin(), extents_.end(), [&](const auto& e) { return e.first == g.id; });
    for (const ReadPoint& rp : added[i]) {
      // Once false, this stays false. Equal neighbouring x values still count as sorted, while an
      // x that is not finite does not.
      g.sortedX = g.sortedX && std::isfinite(rp.x) && (g.count == 0 || rp.x >= g.lastX);
      g.lastX = rp.x;
      ++g.count;
      if (extent == extents_.end() || rp.empty()) continue;
      Runtime::DataExtent& e = extent->second;
      e.xLow = qMin(e.xLow, rp.x), e.xHigh = qMax(e.xHigh, rp.x);
      e.yLow = qMin(e.yLow, rp.y), e.yHigh = qMax(e.yHigh, rp.y);
    }
    if (extent != extents_.end())
      extent->second.count = g.count, extent->second.sortedX = g.sortedX, extent->second.lastX = g.lastX;
  }
  // The axes as the new data would have them: if they move, everything is laid out again.
  AxisScale xs, ys;
  // Built aside at the present length, so the result can be compared with the scale in use before
  // anything is replaced.
  xs.build(chart_.primaryXAxis, xd, xs_.length(), false, locale_, {!transposed_, std::nullopt, texts_.get()});
  if (!xs.sameAs(xs_)) return relayOut() ? Appended::LaidOut : Appended::No;
  ys.build(chart_.primaryYAxis, yd, ys_.length(), true, locale_, {transposed_, std::nullopt, texts_.get()});
  if (!ys.sameAs(ys_)) return relayOut() ? Appended::LaidOut : Appended::No;
  // The scales did not move, so lines already drawn still fit them and the new points can be
  // mapped with the same ones.
  xd_ = xd;
  yd_ = yd;
  const PixelMap map{&xs_, &ys_, transposed_};
  for (size_t i = 0; i < series_.size(); ++i) {
    SeriesGeom& g = series_[i];
    // A hidden series has its count and extent brought up to date above but gets no geometry.
    if (added[i].empty() || !g.visible) continue;
    const auto& colorOf = g.series->data.color;
    for (std::size_t j = 0; j < added[i].size(); ++j) {
      const ReadPoint& rp = added[i][j];
      const int index = counts[i] + int(j);
      // An empty point breaks the line, except a dropped one, across which the line runs on.
      if (!rp.empty()) addLinePoint(g, map(rp.x, rp.y), colorOf ? colorOf(index) : std::nullopt, transposed_);
      else if (!rp.dropped) lineGap(g);
    }
    g.line.finish();
    // Comes last, as the fills have to take in the points just added.
    if (isAreaType(g.series->type)) closeAreaFills(g, transposed_);
  }
  return Appended::InPlace;
}

// Lays out the axes again from the extents kept per series and moves the lines to them, without
// reading the data. append() must have brought counts and extents up to date first. After false
// the axis data and scales may already be changed, so a full build has to follow.
bool CartesianScene::relayOut() {
  const Axis& x = chart_.primaryXAxis;
  const Axis& y = chart_.primaryYAxis;
  // A shown part of an axis, scrolling, moving axes or a handler of the ranges: a full layout.
  if ((x.kind != AxisKind::Numeric && x.kind != AxisKind::DateTime) || xVisible_ || yVisible_ || autoScrolled_ ||
      x.autoScrollingDelta || x.visibleMinimum || x.visibleMaximum || y.visibleMinimum || y.visibleMaximum ||
      chart_.enableAxisAnimation || chart_.onActualRangeChanged)
    return false;
  const bool anyVisible = std::any_of(series_.begin(), series_.end(), [](const SeriesGeom& g) { return g.visible; });
  AxisData xd, yd;
  for (const SeriesGeom& g : series_) {
    const CartesianSeries& s = *g.series;
    // Plain lines over sorted x alone; few points are read again at little cost.
    if (keepsPoints(g) || g.stackFeed >= 0 || isStepType(s.type) || s.data.color || s.onCreateShader ||
        (g.visible && (!g.sortedX || g.count <= CartesianGeometryBuilder::kMovingMarks)))
      return false;
    const auto extent = std::find_if(extents_.begin(), extents_.end(), [&](const auto& e) { return e.first == g.id; });
    if (extent == extents_.end()) return false;
    // As the series reader adds them.
    const Runtime::DataExtent& e = extent->second;
    // An extent whose low is above its high holds no point and adds nothing.
    if ((!anyVisible || g.visible) && e.xLow <= e.xHigh) {
      xd.add(e.xLow), xd.add(e.xHigh), yd.add(e.yLow), yd.add(e.yHigh);
      if (isAreaType(s.type)) yd.add(0);
    }
  }
  // layoutAxes() works on the scene, so the new data has to be in place before it runs.
  xd_ = xd;
  yd_ = yd;
  // A copy from before the layout, to compare with afterwards.
  const AxisScale ys = ys_;
  CartesianAxisLayout(*this).layoutAxes();
  // The lines' blocks hold pixels along the value axis: that axis must place values as before.
  if (!ys_.sameAs(ys) || ys_.pxFrom() != ys.pxFrom() || ys_.pxTo() != ys.pxTo()) return false;
  CartesianGeometryBuilder builder(*this);
  for (SeriesGeom& g : series_) {
    if (!g.visible) continue;
    builder.relayLine(g);
    // As many points as this show new values at once.
    g.morphStart = -1;
  }
  return true;
}

// Gives data coordinates, x first. In a transposed chart x is read from the vertical position and
// y from the horizontal one. An empty plot has no answer.
std::optional<QPointF> CartesianScene::pixelToPoint(int seriesIndex, QPointF position, qint64 now) const {
  if (plot_.isEmpty()) return std::nullopt;
  // While the primary axes move to a new range, positions read against the range drawn now.
  AxisScale xs = xs_, ys = ys_;
  if (axisProgress(now) < 1) {
    const std::array<double, 4> shown = shownRanges(now);
    xs.showRange(shown[0], shown[1]);
    ys.showRange(shown[2], shown[3]);
  }
  // A series on a named axis reads its y there.
  const bool known = seriesIndex >= 0 && std::size_t(seriesIndex) < chart_.series.size();
  // An index outside the chart's series falls back to the primary y axis. Extra axes are read as
  // they stand, since just the primary ranges are animated.
  const int extra = known ? extraAxisOf(chart_.series[std::size_t(seriesIndex)]) : -1;
  const AxisScale* yScale = extra < 0 ? &ys : &extraScales_[std::size_t(extra)];
  return transposed_ ? QPointF(xs.fromPx(position.y()), yScale->fromPx(position.x()))
                     : QPointF(xs.fromPx(position.x()), yScale->fromPx(position.y()));
}

// The easing starts fast and slows down: halfway through the time, 0.875 of the way is done.
double CartesianScene::seriesProgress(const SeriesGeom& g, qint64 now) const {
  if (!g.animate) return 1;
  return QEasingCurve(QEasingCurve::OutCubic)
      .valueForProgress(progress(now, g.start, g.series->animationDelay, g.series->animationDuration));
}

// How far a series' marks have moved from the previous description's: 0 to 1.
double CartesianScene::morphProgress(const SeriesGeom& g, qint64 now) const {
  // A negative start means there is no earlier state to move from, so the marks stand at their
  // final place.
  if (g.morphStart < 0) return 1;
  return QEasingCurve(QEasingCurve::OutCubic)
      .valueForProgress(progress(now, g.morphStart, 0, g.series->animationDuration));
}

double CartesianScene::axisProgress(qint64 now) const {
  if (!rangesFrom_) return 1;
  return QEasingCurve(QEasingCurve::OutCubic)
      .valueForProgress(progress(now, rangesChangedAt_, 0, chart_.axisAnimationDuration));
}

// Always in the order x low, x high, y low, y high, which shownAxes() and the Runtime rely on. The
// values are in axis units, so a logarithmic axis moves evenly in its exponents. An upper end
// going from 10 to 20 is at 18.75 when progress is 0.875.
std::array<double, 4> CartesianScene::shownRanges(qint64 now) const {
  const std::array<double, 4> to{xs_.unitMin(), xs_.unitMax(), ys_.unitMin(), ys_.unitMax()};
  const double t = axisProgress(now);
  if (t >= 1) return to;
  std::array<double, 4> at;
  for (std::size_t i = 0; i < 4; ++i) at[i] = (*rangesFrom_)[i] + ((to[i]) - (*rangesFrom_)[i]) * t;
  return at;
}

std::pair<double, double> CartesianScene::shownRange(bool xAxis, qint64 now) const {
  const std::array<double, 4> r = shownRanges(now);
  return xAxis ? std::pair(r[0], r[1]) : std::pair(r[2], r[3]);
}

// True while another frame would look different. Hidden series are left out, as they are not
// drawn.
bool CartesianScene::animating(qint64 now) const {
  if (indicators_.animating(now)) return true;
  if (axisProgress(now) < 1) return true;
  return std::any_of(series_.begin(), series_.end(), [&](const SeriesGeom& g) {
    return g.visible && (seriesProgress(g, now) < 1 || morphProgress(g, now) < 1);
  });
}

void CartesianScene::keepExtents(Runtime& runtime) const {
  for (const auto& [id, extent] : extents_) runtime.extents.insert(id, extent);
}

// Stores where the marks stand, as the start for a later scene's movement. A hidden series is
// skipped, so what was stored for it before remains.
void CartesianScene::keepMarks(Runtime& runtime, qint64 now) const {
  for (const SeriesGeom& g : series_) {
    if (!g.visible) continue;
    Runtime::SeriesState& st = runtime.series[g.id];
    st.rects = g.rects;
    // The state may be from an earlier call, and positions are appended one by one.
    st.positions.clear();
    for (const PointGeom& pt : g.points) st.positions.push_back(pt.pos);
    st.fills = g.fills;
    st.runs = g.line.runs();
    st.changedAt = now;
  }
  // The range as shown now, not the final one: a change in the middle of an animation goes on from
  // what is on screen instead of jumping.
  runtime.axisRanges = shownRanges(now);
  runtime.axisRangesAt = now;
}

// Turns a point's place in the scene into its index in the data through the series' order. With an
// order of 2, 0, 1, point 0 is data index 2. Where no entry fits, the point's own number is
// returned.
int CartesianScene::dataIndex(PointRef ref) const {
  for (const SeriesGeom& g : series_)
    if (g.index == ref.series && ref.point >= 0 && std::size_t(ref.point) < g.order.size())
      return g.order[std::size_t(ref.point)];
  return ref.point;
}

// Once something is selected, each series with selection enabled gets a look, even with none of
// its own points in it, so that its unselected style can apply.
void CartesianScene::markSelection(const std::vector<PointRef>& selected) {
  if (selected.empty()) return;
  for (SeriesGeom& g : series_) {
    const auto& behavior = g.series->selectionBehavior;
    if (!behavior || !behavior->enable) continue;
    SelectionLook look{
        {}, behavior->selectedOpacity, behavior->unselectedOpacity, behavior->selectedColor, behavior->unselectedColor};
    for (const PointRef& ref : selected)
      if (ref.series == g.index) look.points.push_back(ref.point);
    g.selection = std::move(look);
  }
}

// The handler gets a copy of each item, of which text, colour and icon are taken back. Changes to
// the other fields have no effect.
void CartesianScene::renderLegendItems(std::vector<LegendItem>& items) const {
  if (!chart_.onLegendItemRender) return;
  for (LegendItem& item : items) {
    LegendRenderArgs args{item.text, item.ref.series, -1, item.color, item.icon};
    chart_.onLegendItemRender(args);
    item.text = args.text;
    item.color = args.color;
    item.icon = args.iconType;
  }
}

}  // namespace chart
