/*
 * Drives zooming and panning through real mouse, wheel, touch and native gesture events and reads
 * the result back as shown ranges and zoom factors. The range arithmetic is tested first on its
 * own, then a fixture sends input to a ChartView whose time moves only when a test advances its
 * clock. The fixture's zoom behaviour is copied into each chart, so its flags must be set before
 * chart() is called, while its zoom and pan calls take effect only after setChart. In visibleRange
 * and zoomFactor, true asks for x and false for y.
 */
#include <functional>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "interaction/zoom_math.h"
#include "view/cartesian_scene.h"

using namespace chart;

namespace {

struct ZoomXY {
  double x, y;
};

// x from 0 to 100, y = 100 + x: a y axis spanning only the shown points no longer starts at 0.
const std::vector<ZoomXY> kZoomLine = [] {
  std::vector<ZoomXY> v;
  for (int i = 0; i <= 100; ++i) v.push_back({double(i), 100.0 + i});
  return v;
}();

class ZoomPan : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>();
    view.setClock(clock);
    view.resize(400, 300);
    view.show();
  }

  // The series reads the caller's vector instead of a copy, so the data must outlive its use by
  // the view, and later edits to it can show up. Charts made here share the key "line", which lets
  // a zoom carry over from one setChart to the next.
  CartesianChart chart(const std::vector<ZoomXY>& data = kZoomLine) const {
    CartesianChart c;
    c.key = "line";
    CartesianSeries s(SeriesType::Line);
    s.bind(data).x([](const ZoomXY& p, int) { return p.x; }).y([](const ZoomXY& p, int) { return p.y; });
    s.animationDuration = 0;
    c.series.push_back(std::move(s));
    c.zoomPanBehavior = zoom;
    return c;
  }

  // Press, move in steps, release.
  void drag(QPoint from, QPoint to, int steps = 4) {
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    // Multiplying before dividing makes the last step land exactly on the target, so the release
    // adds no movement of its own.
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(&view, from + (to - from) * i / steps);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  }
  // A long press, then a drag: the zoom rectangle.
  void longPressDrag(QPoint from, QPoint to) {
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    // The clock moves between the press and the first move, which is what tells a long press from
    // an ordinary drag.
    clock->advance(600);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(&view, from + (to - from) * i / 4);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  }
  // Wheel deltas come in eighths of a degree, 120 to a usual notch, so 240 is two notches and 480
  // four.
  void wheel(QPoint at, int delta) {
    QWheelEvent e(at, view.mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &e);
  }
  void nativeZoom(QPointF at, double value) {
    QNativeGestureEvent e(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
                          view.mapToGlobal(at), value, {});
    QApplication::sendEvent(&view, &e);
  }
  void doubleClick(QPoint at) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    // The gap between the clicks is 100 on the manual clock, so the pairing does not depend on how
    // fast the test runs.
    clock->advance(100);
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
  }
  QPoint middle() const { return view.plotArea().center().toPoint(); }

  std::shared_ptr<ManualClock> clock;
  ChartView view;
  ZoomPanBehavior zoom;
};

using Range = std::pair<double, double>;

}  // namespace

TEST(ZoomMath, PanScaleAndShowStayInsideTheWholeRange) {
  // The order is whole range, shown range, pixel range. Panning by -50 pixels is 5 units, giving
  // 25..45, and a pan past an end stops there with the width of 20 kept.
  const zoom::Window w{0, 100, 20, 40, 0, 200};  // 20..40 over 200 pixels: 10 pixels a unit
  struct Case {
    const char* what;
    zoom::Window got;
    double min, max;
  };
  // Scaling keeps the value under the given pixel in place: pixel 100 is x 30, so twice the zoom
  // shows 10 units round it, 25..35. A smallest factor of 0.01 of the whole 100 units is a width
  // of 1, hence 29.5..30.5 and 49.5..50.5.
  const Case cases[] = {
      {"drag left shows later values", zoom::pan(w, -50), 25, 45},
      {"drag right shows earlier values", zoom::pan(w, 50), 15, 35},
      {"never before the start", zoom::pan(w, 1000), 0, 20},
      {"never past the end", zoom::pan(w, -5000), 80, 100},
      {"half as wide round the middle", zoom::scaleAround(w, 2, 100, 0.01), 25, 35},
      {"round the left edge keeps it", zoom::scaleAround(w, 2, 0, 0.01), 20, 30},
      {"no narrower than the smallest factor", zoom::scaleAround(w, 1e6, 100, 0.01), 29.5, 30.5},
      {"no wider than the whole range", zoom::scaleAround(w, 0.001, 100, 0.01), 0, 100},
      {"a range past the end is cut", zoom::show(w, 90, 130, 0.01), 90, 100},
      {"a range narrower than the smallest factor widens", zoom::show(w, 50, 50, 0.01), 49.5, 50.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.got.min, c.min, 1e-9) << c.what;
    EXPECT_NEAR(c.got.max, c.max, 1e-9) << c.what;
  }
}

TEST_F(ZoomPan, DragPansAZoomedAxisAndStopsAtItsEnd) {
  zoom.enablePanning = true;
  zoom.zoomMode = ZoomMode::X;
  view.setChart(chart());
  // Not zoomed: a drag moves nothing.
  drag({200, 150}, {120, 150});
  EXPECT_EQ(view.visibleRange(true), Range(0, 100));
  // Half of 0..100 leaves a window 50 wide, and a pan must move it without changing that width.
  zoom.zoomByFactor(0.5);
  const auto [from, to] = view.visibleRange(true);
  EXPECT_NEAR(to - from, 50, 1e-9);
  drag({200, 150}, {120, 150});
  EXPECT_GT(view.visibleRange(true).first, from);
  EXPECT_NEAR(view.visibleRange(true).second - view.visibleRange(true).first, 50, 1e-9);
  // Far to the left: never past the end; the y axis (not zoomed) never moves.
  const Range y = view.visibleRange(false);
  // Two long drags push well beyond what is left to show, so the check is on the clamp and not on
  // the distance dragged.
  drag({300, 150}, {20, 150});
  drag({300, 150}, {20, 150});
  EXPECT_NEAR(view.visibleRange(true).second, 100, 1e-9);
  EXPECT_EQ(view.visibleRange(false), y);
}

TEST_F(ZoomPan, PinchGesturesChangeXOnlyWithTheYAxisSpanningTheShownPoints) {
  zoom.enablePinching = true;
  zoom.enablePanning = true;
  zoom.zoomMode = ZoomMode::X;
  CartesianChart c = chart();
  // With this flag the y range follows the points in view. It is not a zoom of y, so the y zoom
  // factor must stay at 1.
  c.primaryYAxis.anchorRangeToVisiblePoints = true;
  view.setChart(c);
  EXPECT_DOUBLE_EQ(view.visibleRange(false).first, 0);  // the whole data: padded down to zero
  // The wheel is off, so it does nothing.
  wheel(middle(), 240);
  EXPECT_EQ(view.visibleRange(true), Range(0, 100));
  // Pinch towards the right end.
  const QPointF right(view.plotArea().right() - 1, view.plotArea().center().y());
  // Qt gives the gesture's value as growth, so 0.5 means 1.5 times. Four of them make about 5.06,
  // which leaves roughly 19.8 of the 100 units.
  for (int i = 0; i < 4; ++i) nativeZoom(right, 0.5);
  const Range x = view.visibleRange(true);
  EXPECT_LT(x.second - x.first, 25);
  EXPECT_NEAR(x.second, 100, 0.5);
  // y spans the shown points (100 + x), not the whole data.
  const Range y = view.visibleRange(false);
  // With x starting near 80 the lowest shown value is near 180. The axis may round down from
  // there, but not as far as 150, and certainly not to the 0 it had before.
  EXPECT_LE(y.first, 100 + std::ceil(x.first));
  EXPECT_GT(y.first, 150);
  EXPECT_GE(y.second, 200);
  EXPECT_DOUBLE_EQ(view.zoomFactor(false), 1);
  // A drag pans x only.
  drag({200, 150}, {300, 250});
  EXPECT_LT(view.visibleRange(true).first, x.first);
  EXPECT_DOUBLE_EQ(view.zoomFactor(false), 1);
}

TEST_F(ZoomPan, TwoFingersPinchAndOneFingerActsAsTheMouse) {
  zoom.enablePinching = true;
  zoom.enablePanning = true;
  zoom.zoomMode = ZoomMode::X;
  view.setChart(chart());
  QPointingDevice* touch = QTest::createTouchDevice();
  const QPoint m = middle();
  // Each statement sends one touch event holding both fingers, because the temporary sequence is
  // committed when the statement ends. Splitting the fingers over two statements would send two
  // events.
  QTest::touchEvent(&view, touch).press(0, m - QPoint(20, 0)).press(1, m + QPoint(20, 0));
  // The fingers go from 40 to 160 pixels apart round the middle, a scale of 4, so the shown share
  // falls to 1 / 4.
  QTest::touchEvent(&view, touch).move(0, m - QPoint(80, 0)).move(1, m + QPoint(80, 0));
  QTest::touchEvent(&view, touch).release(0, m - QPoint(80, 0)).release(1, m + QPoint(80, 0));
  EXPECT_NEAR(view.zoomFactor(true), 0.25, 1e-6);  // fingers four times as far apart
  const Range zoomed = view.visibleRange(true);
  // One finger drags: a pan.
  QTest::touchEvent(&view, touch).press(0, m);
  QTest::touchEvent(&view, touch).move(0, m + QPoint(40, 0));
  QTest::touchEvent(&view, touch).move(0, m + QPoint(80, 0));
  QTest::touchEvent(&view, touch).release(0, m + QPoint(80, 0));
  EXPECT_LT(view.visibleRange(true).first, zoomed.first);
  EXPECT_NEAR(view.zoomFactor(true), 0.25, 1e-6);
}

TEST_F(ZoomPan, SelectionZoomingTakesTheRectangleThenPans) {
  zoom.enableSelectionZooming = true;
  zoom.enablePanning = true;
  view.setChart(chart());
  const QRectF plot = view.plotArea();
  // Wheel and double-click do nothing here.
  wheel(middle(), 240);
  doubleClick(middle());
  EXPECT_EQ(view.visibleRange(true), Range(0, 100));
  EXPECT_DOUBLE_EQ(view.zoomFactor(false), 1);
  // A long press without a sideways drag: a rectangle of no width changes nothing.
  const QPoint a = (plot.topLeft() + QPointF(plot.width() * 0.25, plot.height() * 0.25)).toPoint();
  // The move is straight down, so the rectangle has height but no width. Zooming to it would ask
  // for an empty x range, so the whole selection is dropped.
  longPressDrag(a, a + QPoint(0, 60));
  EXPECT_EQ(view.visibleRange(true), Range(0, 100));
  EXPECT_FALSE(view.zoomRect());
  // Long press and drag: both axes show what the rectangle covered.
  const QPoint b = (plot.topLeft() + QPointF(plot.width() * 0.75, plot.height() * 0.75)).toPoint();
  // The steps are written out instead of calling longPressDrag so that the rectangle can be
  // inspected before the release clears it.
  QTest::mousePress(&view, Qt::LeftButton, {}, a);
  clock->advance(600);
  QTest::mouseMove(&view, b);
  ASSERT_TRUE(view.zoomRect());
  // QRect counts both corner pixels, which makes its size one more than the distance between the
  // points; the subtraction takes that back.
  EXPECT_EQ(view.zoomRect()->toRect().size(), QRect(a, b).normalized().size() - QSize(1, 1));
  // The rectangle is drawn over the chart while it grows.
  const QImage drawn = view.grab().toImage();
  EXPECT_FALSE(charttest::near(drawn, QPointF(a.x() + 30, a.y() + 30), Qt::white, 3));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, b);
  const Range x = view.visibleRange(true), y = view.visibleRange(false);
  // The rectangle covers the middle half of each axis, from 25% to 75%. The tolerance of 1.5 units
  // allows for corners rounded to whole pixels.
  EXPECT_NEAR(x.first, 25, 1.5);
  EXPECT_NEAR(x.second, 75, 1.5);
  EXPECT_LT(view.zoomFactor(false), 0.6);
  EXPECT_FALSE(view.zoomRect());
  // Then a drag pans both.
  drag(middle(), middle() + QPoint(-40, 40));
  EXPECT_GT(view.visibleRange(true).first, x.first);
  EXPECT_GT(view.visibleRange(false).first, y.first);
}

TEST_F(ZoomPan, ZoomingStopsAtTheSmallestFactor) {
  zoom.enableDoubleTapZooming = true;
  zoom.enableMouseWheelZooming = true;
  view.setChart(chart());
  // Twelve turns of four notches ask for far more zoom than allowed, so both axes end on the limit
  // itself.
  for (int i = 0; i < 12; ++i) wheel(middle(), 480);
  EXPECT_NEAR(view.zoomFactor(true), 0.01, 1e-9);
  EXPECT_NEAR(view.zoomFactor(false), 0.01, 1e-9);
  zoom.reset();
  EXPECT_DOUBLE_EQ(view.zoomFactor(true), 1);
  // Double taps: one step each, also stopping at 0.01.
  doubleClick(middle());
  EXPECT_NEAR(view.zoomFactor(true), 0.5, 1e-9);
  // The pause of 1000 keeps the next first click from pairing with the last click of the round
  // before. Halving from 0.5 reaches 0.0156 after five more rounds, and the sixth would give
  // 0.0078 but stops at 0.01.
  for (int i = 0; i < 10; ++i) clock->advance(1000), doubleClick(middle());
  EXPECT_NEAR(view.zoomFactor(true), 0.01, 1e-9);
  // One step out doubles the factor, 0.01 to 0.02, so it still works from the limit.
  zoom.zoomOut();
  EXPECT_NEAR(view.zoomFactor(true), 0.02, 1e-9);
}

TEST_F(ZoomPan, ShownRangesOutliveNewDescriptionsButNotANewKey) {
  zoom.enablePanning = true;
  view.setChart(chart());
  // These calls have to follow setChart, since it is the view showing the chart that they zoom and
  // pan.
  zoom.zoomByFactor(0.5);
  zoom.panToDirection("left");
  const Range x = view.visibleRange(true);
  view.setChart(chart());
  EXPECT_EQ(view.visibleRange(true), x);
  CartesianChart other = chart();
  // A changed key marks a different chart, so the view drops the kept range and shows everything
  // again.
  other.key = "another";
  view.setChart(other);
  EXPECT_EQ(view.visibleRange(true), Range(0, 100));
}

TEST_F(ZoomPan, AZoomedAxisKeepsItsIntervalWhenAutoIntervalIsOff) {
  CartesianChart c = chart();
  // Builds a scene directly, with the shown part given through Runtime, so the axis interval can
  // be read without a view or any input.
  const auto intervalShowing = [&](std::optional<std::pair<double, double>> part, bool autoInterval) {
    c.primaryXAxis.enableAutoIntervalOnZooming = autoInterval;
    Runtime runtime;
    runtime.xVisible = part;
    const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), &runtime);
    return scene.xScale().interval();
  };
  const double whole = intervalShowing(std::nullopt, true);
  // Off, the 20 shown units keep the interval chosen for all 100; on, a smaller one is picked to
  // suit the narrower range.
  EXPECT_EQ(intervalShowing(std::pair(40.0, 60.0), false), whole);
  EXPECT_LT(intervalShowing(std::pair(40.0, 60.0), true), whole);
}

TEST_F(ZoomPan, ADragThatPansNothingIsASwipeWithItsDirection) {
  struct Case {
    const char* what;
    bool panning;
    double zoomFactor;
    QPoint from, to;
    std::optional<ChartSwipeDirection> swipe;
  };
  // What decides is whether the drag moved the range, not whether panning is enabled. With the
  // whole range showing there is nothing to pan, so the same drag counts as a swipe.
  const Case cases[] = {
      {"right to left, no zoom behaviour", false, 1, {300, 150}, {100, 150}, ChartSwipeDirection::End},
      {"left to right, no zoom behaviour", false, 1, {100, 150}, {300, 150}, ChartSwipeDirection::Start},
      {"a pan is no swipe", true, 0.5, {300, 150}, {100, 150}, std::nullopt},
      {"panning at the end of the range pans nothing", true, 1, {300, 150}, {100, 150}, ChartSwipeDirection::End},
      {"a short move is a tap", false, 1, {200, 150}, {205, 150}, std::nullopt},
      {"from outside the plot area", false, 1, {3, 150}, {300, 150}, std::nullopt},
  };
  for (const Case& k : cases) {
    zoom = ZoomPanBehavior();
    zoom.enablePanning = k.panning;
    CartesianChart c = chart();
    if (!k.panning) c.zoomPanBehavior.reset();
    // A key of its own makes each case start from the whole range; otherwise the zoom of an
    // earlier case would carry over.
    c.key = k.what;
    std::vector<ChartSwipeDirection> swipes;
    c.onPlotAreaSwipe = [&](ChartSwipeDirection d) { swipes.push_back(d); };
    view.setChart(c);
    // Zooming comes after setChart and only for cases that start zoomed; the others keep a factor
    // of 1.
    if (k.zoomFactor < 1) zoom.zoomByFactor(k.zoomFactor);
    drag(k.from, k.to);
    ASSERT_EQ(swipes.size(), k.swipe ? 1u : 0u) << k.what;
    if (k.swipe) {
      EXPECT_EQ(swipes[0], *k.swipe) << k.what;
    }
  }
}

TEST_F(ZoomPan, LoadMoreAtEitherEndOnly) {
  zoom.enablePanning = true;
  CartesianChart c = chart();
  std::vector<ChartSwipeDirection> asked;
  QPointer<QLabel> shown;
  // A builder may return null to show nothing for that end, as it does here for Start. The request
  // is recorded first, so both ends can be counted.
  c.loadMoreIndicatorBuilder = [&](ChartSwipeDirection d) -> QWidget* {
    asked.push_back(d);
    if (d == ChartSwipeDirection::Start) return nullptr;
    shown = new QLabel("Loading");
    return shown;
  };
  view.setChart(c);
  zoom.zoomByFactor(0.5);
  // Panned to the end, a further swipe towards it asks for more; the indicator covers the plot.
  drag({350, 150}, {20, 150});
  EXPECT_TRUE(asked.empty()) << "the drag panned";
  drag({350, 150}, {100, 150});
  ASSERT_EQ(asked, std::vector{ChartSwipeDirection::End});
  ASSERT_TRUE(shown);
  // The view takes the returned widget as its child and sizes it to the plot area.
  EXPECT_EQ(shown->parentWidget(), &view);
  EXPECT_EQ(shown->geometry(), view.plotArea().toRect());
  // In the middle of the range nothing is asked; at the start it is asked with that direction.
  drag({100, 150}, {200, 150});
  EXPECT_EQ(asked.size(), 1u);
  drag({60, 150}, {380, 150});
  EXPECT_EQ(asked.size(), 1u) << "the drag panned";
  EXPECT_EQ(view.visibleRange(true).first, 0);
  drag({100, 150}, {300, 150});
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], ChartSwipeDirection::Start);
  // The pointer clears itself if the label has already been destroyed, and deleting null does
  // nothing.
  delete shown.data();
}

TEST_F(ZoomPan, TheRangeChangedHandlerMayReplaceTheShownRange) {
  std::vector<ZoomXY> data(kZoomLine.begin(), kZoomLine.begin() + 11);  // x 0..10
  CartesianChart c = chart(data);
  std::vector<ActualRangeChangedArgs> seen;
  std::optional<Range> keep;
  // The arguments come by reference, so what the handler writes becomes the shown range. The copy
  // is stored before that, so seen holds the values as they were reported.
  c.onActualRangeChanged = [&](ActualRangeChangedArgs& a) {
    seen.push_back(a);
    if (a.orientation == Qt::Horizontal && keep) a.visibleMin = keep->first, a.visibleMax = keep->second;
  };
  c.primaryXAxis.name = "XAxis";
  view.setChart(c);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].axisName, "XAxis");
  EXPECT_EQ(seen[0].orientation, Qt::Horizontal);
  EXPECT_EQ(Range(seen[0].actualMin, seen[0].actualMax), Range(0, 10));
  EXPECT_EQ(seen[1].orientation, Qt::Vertical);
  // Unchanged ranges are not reported again.
  view.setChart(c);
  EXPECT_EQ(seen.size(), 2u);
  // The data grow; the handler keeps the window that showed.
  keep = Range(0, 10);
  // The chart reads this same vector, so passing the unchanged description again is enough for the
  // view to find the added points.
  for (int i = 11; i < 15; ++i) data.push_back({double(i), 100.0 + i});
  view.setChart(c);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[2].orientation, Qt::Horizontal);
  // The actual range reports the full data, 0..14, while the handler's 0..10 is what shows. The
  // zoom factor is the share of the two, 10 / 14.
  EXPECT_EQ(Range(seen[2].actualMin, seen[2].actualMax), Range(0, 14));
  EXPECT_EQ(view.visibleRange(true), Range(0, 10));
  EXPECT_NEAR(view.zoomFactor(true), 10.0 / 14, 1e-9);
}

TEST_F(ZoomPan, ADescribedShownRangeAppliesAtEveryDescription) {
  zoom.enablePanning = true;
  CartesianChart c = chart();
  // A range in the description is applied each time it is set, so it overrides a pan that would
  // otherwise have survived setChart.
  c.primaryXAxis.visibleMinimum = 20;
  c.primaryXAxis.visibleMaximum = 40;
  view.setChart(c);
  EXPECT_EQ(view.visibleRange(true), Range(20, 40));
  drag({200, 150}, {300, 150});
  EXPECT_LT(view.visibleRange(true).first, 20);
  view.setChart(c);
  EXPECT_EQ(view.visibleRange(true), Range(20, 40));
}

TEST_F(ZoomPan, AutoScrollingShowsTheLastDeltaUntilAPanThenNewDataPutItBack) {
  struct Tick {
    QDateTime at;
    double value;
  };
  auto ticks = std::make_shared<std::vector<Tick>>();
  const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
  for (int i = 0; i < 30; ++i) ticks->push_back({start.addSecs(i), 40.0 + i % 7});
  zoom.enablePanning = true;
  CartesianChart c;
  c.key = "live";
  c.primaryXAxis = Axis(AxisKind::DateTime);
  c.primaryXAxis.autoScrollingDelta = 10;
  c.primaryXAxis.autoScrollingDeltaType = DateIntervalType::Seconds;
  CartesianSeries s(SeriesType::Column);
  s.animationDuration = 0;
  // The series shares ownership of the ticks, so a point pushed here later is seen when the same
  // description is set again.
  s.bind(std::shared_ptr<const std::vector<Tick>>(ticks))
      .x([](const Tick& t, int) { return t.at; })
      .y([](const Tick& t, int) { return t.value; });
  c.series.push_back(s);
  c.zoomPanBehavior = zoom;
  view.setChart(c);
  const auto [from, to] = view.visibleRange(true);
  // Date axes measure in milliseconds, so the delta of 10 seconds is a width of 10000.
  EXPECT_NEAR(to - from, 10000, 1e-6);
  EXPECT_GE(to, double(start.addSecs(29).toMSecsSinceEpoch()));
  // A drag to the right looks back, and stays while nothing is added.
  drag({150, 150}, {350, 150});
  const Range back = view.visibleRange(true);
  EXPECT_LT(back.second, to - 1000);
  view.setChart(c);
  EXPECT_EQ(view.visibleRange(true), back);
  // A new second: the last 10 s again.
  ticks->push_back({start.addSecs(30), 50});
  view.setChart(c);
  // The newest tick came one second later, so the window ends exactly 1000 further on than before
  // the pan.
  EXPECT_NEAR(view.visibleRange(true).second - to, 1000, 1e-6);
}

TEST_F(ZoomPan, HooksComeInTheirOrder) {
  zoom.enablePanning = true;
  CartesianChart c = chart();
  std::vector<QString> events;
  c.onChartTouchInteractionDown = [&](QPointF) { events.push_back("down"); };
  c.onChartTouchInteractionMove = [&](QPointF) {
    // Recording the range inside the hook shows whether the pan step has already been applied when
    // the hook runs.
    events.push_back(QString("move at %1").arg(view.visibleRange(true).first));
  };
  c.onChartTouchInteractionUp = [&](QPointF) { events.push_back("up"); };
  c.onPlotAreaSwipe = [&](ChartSwipeDirection) { events.push_back("swipe"); };
  view.setChart(c);
  zoom.zoomByFactor(0.5);
  const double first = view.visibleRange(true).first;
  // Two steps give one down, two moves and one up, four events in all. The second move sees the
  // range left by the first step, so its text must differ.
  drag({200, 150}, {100, 150}, 2);
  // The move event sees the range before its own pan step.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], "down");
  EXPECT_EQ(events[1], QString("move at %1").arg(first));
  EXPECT_NE(events[2], QString("move at %1").arg(first));
  EXPECT_EQ(events[3], "up");  // it panned: no swipe
}

TEST_F(ZoomPan, AShownTrackballFollowsTheDragInsteadOfPanning) {
  zoom.enablePanning = true;
  CartesianChart c = chart();
  c.trackball = TrackballBehavior();
  view.setChart(c);
  zoom.zoomByFactor(0.5);
  const Range x = view.visibleRange(true);
  // The click brings up the trackball first; without it the same drag would pan the zoomed axis.
  QTest::mouseClick(&view, Qt::LeftButton, {}, {150, 150});
  ASSERT_FALSE(view.trackballTexts().isEmpty());
  const QStringList before = view.trackballTexts();
  drag({150, 150}, {300, 150});
  EXPECT_EQ(view.visibleRange(true), x);
  EXPECT_NE(view.trackballTexts(), before);
}

TEST_F(ZoomPan, AHandlerDeletingTheViewMidDragEndsItQuietly) {
  auto* own = new ChartView;
  own->setClock(clock);
  own->resize(400, 300);
  own->show();
  QPointer<ChartView> guard(own);
  zoom.enablePanning = true;
  CartesianChart c = chart();
  // The hook runs from inside the view's own mouse handling, so when it returns the view no longer
  // exists and none of its members may be used.
  c.onChartTouchInteractionMove = [own](QPointF) { delete own; };
  own->setChart(c);
  zoom.zoomByFactor(0.5);
  QTest::mousePress(own, Qt::LeftButton, {}, {200, 150});
  QTest::mouseMove(own, {100, 150});
  // No release is sent, as there is no longer a view to receive it. The guarded pointer turning
  // null confirms that the hook ran.
  EXPECT_FALSE(guard);
}

namespace zoom_scroll_line {

TEST(ZoomedLine, ALongSortedLineDrawsOnlyItsShownPartRightUpToTheEdges) {
  // Sorted x: the zoomed line reads the points in view and one either side.
  std::vector<ZoomXY> data;
  for (int i = 0; i <= 100; ++i) data.push_back({double(i), 100.0 + i});
  CartesianChart c;
  c.primaryYAxis.minimum = 100;
  c.primaryYAxis.maximum = 200;
  CartesianSeries s(SeriesType::Line);
  s.color = charttest::kBlue;
  s.animationDuration = 0;
  s.bind(data).x([](const ZoomXY& p, int) { return p.x; }).y([](const ZoomXY& p, int) { return p.y; });
  c.series.push_back(s);
  Runtime runtime;
  // The edges fall between points on purpose. The points in view are 41 to 60, so reaching both
  // edges needs 40 and 61 as well.
  runtime.xVisible = std::pair(40.5, 60.5);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), &runtime);
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  scene.paint(p, 0);
  p.end();
  const auto lineAt = [&](double x) { return QPointF(scene.xScale().toPx(x), scene.yScale().toPx(100 + x)); };
  // Just inside both edges, between the last point out of view and the first in it.
  EXPECT_TRUE(charttest::near(image, lineAt(40.6), charttest::kBlue)) << "left edge";
  EXPECT_TRUE(charttest::near(image, lineAt(60.4), charttest::kBlue)) << "right edge";
  EXPECT_TRUE(charttest::near(image, lineAt(50), charttest::kBlue));
  // Nothing past the plot.
  EXPECT_FALSE(charttest::near(image, QPointF(scene.plotRect().left() - 3, lineAt(40).y()), charttest::kBlue));
}

}  // namespace zoom_scroll_line

// A pan lays the line out again over the data it read before; data that changed, announced or
// grown, is read again whichever way it came.
TEST_F(ZoomPan, APanKeepsTheDataItReadAndChangedDataIsReadAgain) {
  struct Case {
    const char* name;
    std::function<void(std::vector<ZoomXY>&)> change;
  };
  const std::vector<Case> cases{
      {"announced", [&](std::vector<ZoomXY>&) { view.notifyDataChanged(); }},
      {"a new description", [&](std::vector<ZoomXY>& data) { view.setChart(chart(data)); }},
      {"appended",
       [&](std::vector<ZoomXY>& data) {
         data.push_back({101, 500});
         view.notifyDataAppended();
       }},
      {"grown unannounced",
       [&](std::vector<ZoomXY>& data) {
         data.push_back({101, 500});
       }},
  };
  zoom.enablePanning = true;
  zoom.zoomMode = ZoomMode::X;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ZoomXY> data = kZoomLine;
    // Room for 200 keeps push_back from moving the elements, so in the growing cases the data stay
    // at the same address and only their number changes.
    data.reserve(200);
    view.setChart(chart(data));
    zoom.zoomByFactor(0.5);
    const Range y = view.visibleRange(false);
    // The starting range must end well below 400, or the later check would pass even on stale
    // data.
    ASSERT_LT(y.second, 300);
    // Three times as steep.
    for (ZoomXY& p : data) p.y = 100 + 3 * p.x;
    // Editing the values alone leaves the count at 101, which is why the first case announces it.
    // The last case announces nothing, and its extra point has to be noticed by the pan that
    // follows.
    c.change(data);
    zoom.panToDirection("right");
    // Once read again, x 100 has the value 100 + 3 * 100 = 400, which the y axis must reach. The
    // width check then shows that the zoom survived the new reading.
    EXPECT_GE(view.visibleRange(false).second, 400);
    EXPECT_LT(view.visibleRange(true).second - view.visibleRange(true).first, 60);
  }
}
