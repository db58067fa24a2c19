/*
 * Drives a chart view with synthetic mouse and wheel events and checks what it reports, shows and
 * paints. A test fills in the shared tooltip settings, builds a chart that copies them, hands it
 * to the view, and taps a pixel computed from a separately built scene of the same size. It then
 * steps a manual clock, so that durations and tap windows can be bracketed without waiting, and
 * asserts on the view's state or on colours counted in a grabbed image. Tooltip settings have to
 * be in place before the chart is built.
 */
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// Feb's long fraction shows rounding, and its column is so low on the 0 to 100 axis that taps on
// it aim at y 0.5.
const std::vector<Pt> kPoints{{"Jan", 50}, {"Feb", 1.23456}, {"Mar", 80}};

class Interaction : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>();
    view.setClock(clock);
    view.resize(400, 300);
    view.show();
  }

  // The fixed 0 to 100 axis lets tests name heights directly, and the constant key makes a second
  // chart count as a rebuild of the first. Without animation the column stands at full height in
  // the first grab.
  CartesianChart chart(bool legend = false) {
    CartesianChart c;
    c.key = "sales";
    c.primaryXAxis = Axis(AxisKind::Category);
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.legend.visible = legend;
    CartesianSeries s = over(CartesianSeries(SeriesType::Column), kPoints);
    s.name = "Usage";
    s.color = kBlue;
    s.animationDuration = 0;
    c.series.push_back(s);
    // Copies the settings as they are now; a later change to the member needs a new chart() and
    // setChart to take effect here.
    c.tooltip = tooltip;
    return c;
  }

  // Where a point of the first series sits in the view.
  QPoint pointOf(const CartesianChart& c, int index, double y) const {
    // The rectangle and theme must match the view set up in SetUp, or the computed pixels drift
    // away from what the view draws.
    CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    return QPointF(scene.xScale().toPx(index), scene.yScale().toPx(y)).toPoint();
  }

  void tap(QPoint at) { QTest::mouseClick(&view, Qt::LeftButton, {}, at); }

  std::shared_ptr<ManualClock> clock;
  ChartView view;
  TooltipBehavior tooltip;
};

}  // namespace

// With no double-tap handler set, the tooltip is there right after the tap. The clock then reads
// 400, 2900 and 3100 ms after it, so the tooltip's end is pinned between the last two.
TEST_F(Interaction, TapShowsAFormattedTooltipThatHidesAfterItsDuration) {
  tooltip.format = "point.x : point.y";
  const CartesianChart c = chart();
  view.setChart(c);
  tap(pointOf(c, 0, 25));
  ASSERT_TRUE(view.isTooltipShown());
  EXPECT_EQ(view.tooltipHeader(), "Usage");
  EXPECT_EQ(view.tooltipText(), "Jan : 50");
  // The box appears above the column's top in the tooltip's dark fill.
  clock->advance(400);
  const QImage shown = view.grab().toImage();
  const QPoint top = pointOf(c, 0, 50);
  // The strip ends 7 pixels above the column's top, so it samples the tooltip box and not the
  // column.
  EXPECT_GT(count(shown, Theme::light().tooltipFill, QRect(top.x() - 30, top.y() - 40, 60, 34), 30), 100);
  clock->advance(2500);
  EXPECT_TRUE(view.isTooltipShown());
  clock->advance(200);
  EXPECT_FALSE(view.isTooltipShown());
  const QImage hidden = view.grab().toImage();
  EXPECT_EQ(count(hidden, Theme::light().tooltipFill, QRect(top.x() - 30, top.y() - 40, 60, 34), 10), 0);
}

TEST_F(Interaction, TooltipDecimalsHeaderAndRenderCallback) {
  tooltip.header = "";
  tooltip.decimalPlaces = 3;
  CartesianChart c = chart();
  // The callback receives the finished text, so the brackets enclose 1.23456 already rounded to
  // three decimals, "Feb : 1.235".
  c.onTooltipRender = [](TooltipArgs& args) { args.text = "[" + args.text + "]"; };
  view.setChart(c);
  tap(pointOf(c, 1, 0.5));
  EXPECT_EQ(view.tooltipHeader(), "");
  EXPECT_EQ(view.tooltipText(), "[Feb : 1.235]");
  tap(QPoint(395, 5));  // a tap on nothing hides it
  EXPECT_FALSE(view.isTooltipShown());
}

// Nothing is tapped here: show and hide are called on the fixture's own object, while the view
// only ever received copies of it.
TEST_F(Interaction, TooltipHandleSurvivesRebuildsAndDrivesTheView) {
  view.setChart(chart());
  view.setChart(chart());  // a rebuild with a copy of the same behaviour
  tooltip.show(0, 2);
  EXPECT_EQ(view.tooltipText(), "Mar : 80");
  tooltip.hide();
  EXPECT_FALSE(view.isTooltipShown());
}

TEST_F(Interaction, DoubleTapReportsThePointAndSingleTapsWaitOutTheWindow) {
  CartesianChart c = chart();
  std::vector<std::pair<int, int>> doubles, singles;
  c.series[0].onPointDoubleTap = [&](const PointEvent& e) { doubles.emplace_back(e.seriesIndex, e.pointIndex); };
  c.series[0].onPointTap = [&](const PointEvent& e) { singles.emplace_back(e.seriesIndex, e.pointIndex); };
  view.setChart(c);
  const QPoint mar = pointOf(c, 2, 40);
  // Two taps 100 ms apart make one double tap, which must suppress both the single-tap report and
  // the tooltip.
  tap(mar);
  clock->advance(100);
  tap(mar);
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0], std::make_pair(0, 2));
  EXPECT_TRUE(singles.empty());
  EXPECT_FALSE(view.isTooltipShown());

  // This tap comes at the same clock time as the double tap's second half, yet must start a new
  // sequence; the final check that doubles still holds one entry covers that.
  tap(pointOf(c, 0, 20));
  EXPECT_TRUE(singles.empty()) << "the single tap waits for a possible second one";
  clock->advance(301);
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0], std::make_pair(0, 0));
  EXPECT_TRUE(view.isTooltipShown()) << "the tooltip follows the single tap once it is known";
  EXPECT_EQ(doubles.size(), 1u);
}

TEST_F(Interaction, LegendTapTogglesTheSeries) {
  CartesianChart c = chart(true);
  CartesianSeries second = over(CartesianSeries(SeriesType::Line), kPoints);
  second.name = "Average";
  second.color = kRed;
  second.animationDuration = 0;
  c.series.push_back(second);
  view.setChart(c);
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRect plot = scene.plotRect().toRect();
  EXPECT_GT(count(view.grab().toImage(), kRed, plot), 50);
  // The legend sits below the plot: find the red icon there and tap it.
  const QImage before = view.grab().toImage();
  // A null point means "not found yet". A hit is stored with 3 added to each coordinate, so it
  // can't be null, and the offset moves the tap off the icon's edge.
  QPoint icon;
  for (int y = plot.bottom() + 20; y < 300 && icon.isNull(); ++y)
    for (int x = 0; x < 400 && icon.isNull(); ++x)
      if (near(before.pixel(x, y), kRed, 30)) icon = QPoint(x + 3, y + 3);
  ASSERT_FALSE(icon.isNull());
  tap(icon);
  EXPECT_FALSE(view.isSeriesVisible(1));
  EXPECT_EQ(count(view.grab().toImage(), kRed, plot, 60), 0);
  view.setChart(c);  // the toggle survives a rebuild
  EXPECT_FALSE(view.isSeriesVisible(1));
  // Sets the two taps on the icon far enough apart that they can't be taken for a double tap.
  clock->advance(400);
  tap(icon);
  EXPECT_TRUE(view.isSeriesVisible(1));
  EXPECT_GT(count(view.grab().toImage(), kRed, plot), 50);
}

TEST_F(Interaction, FirstShowAnimationPlaysOncePerSeriesAndAgainForANewKey) {
  CartesianChart c = chart();
  c.series[0].animationDuration = 1500;
  view.setChart(c);
  // At 45 of 50 this pixel is covered only near the end of the growth, so it tells a column still
  // rising at 100 ms from a finished one at 1600 ms.
  const QPoint nearTop = pointOf(c, 0, 45);
  clock->advance(100);
  EXPECT_FALSE(near(view.grab().toImage().pixel(nearTop), kBlue)) << "still growing";
  clock->advance(1500);
  EXPECT_TRUE(near(view.grab().toImage().pixel(nearTop), kBlue));
  view.setChart(c);
  EXPECT_TRUE(near(view.grab().toImage().pixel(nearTop), kBlue)) << "a rebuild does not replay it";
  c.key = "another";
  view.setChart(c);
  EXPECT_FALSE(near(view.grab().toImage().pixel(nearTop), kBlue)) << "a new chart key does";
}

TEST_F(Interaction, TooltipMarkerFollowsItsSetting) {
  const CartesianChart c = chart();
  const QPoint top = pointOf(c, 0, 50);
  // The box's last row is 8 pixels above the column, so any blue found in it comes from the marker
  // and not from the equally blue column.
  const QRect box(top.x() - 50, top.y() - 45, 100, 38);
  for (bool marker : {true, false}) {
    tooltip.canShowMarker = marker;
    view.setChart(chart());
    tap(pointOf(c, 0, 25));
    clock->advance(400);
    EXPECT_EQ(count(view.grab().toImage(), kBlue, box, 60) > 5, marker) << marker;
    tooltip.hide();
  }
}

// Right to left, the marker follows the text: it stands at the box's right.
TEST_F(Interaction, TooltipMarkerStandsOnTheSideTheChartsDirectionEndsOn) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    CartesianChart c = chart();
    c.direction = direction;
    const QPoint top = pointOf(c, 0, 50);
    const QRect box(top.x() - 60, top.y() - 45, 120, 38);
    view.setChart(c);
    tap(pointOf(c, 0, 25));
    clock->advance(400);
    const QImage image = view.grab().toImage();
    // The mean x of the blue pixels locates the marker; it must lie more than 10 pixels to the
    // expected side of the column's centre.
    double sum = 0;
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (near(image.pixel(x, y), kBlue, 60)) sum += x, ++n;
    // Also keeps the divisions below from dividing by zero.
    ASSERT_GT(n, 5) << direction;
    if (direction == Qt::RightToLeft) EXPECT_GT(sum / n, top.x() + 10);
    else EXPECT_LT(sum / n, top.x() - 10);
    tooltip.hide();
  }
}

TEST_F(Interaction, LegendThatDoesNotFitScrollsWithTheWheel) {
  CartesianChart c = chart(true);
  c.series[0].name = "First series with a long name";
  for (int i = 0; i < 6; ++i) {
    CartesianSeries s = over(CartesianSeries(SeriesType::Line), kPoints);
    s.name = QString("Another series %1").arg(i);
    // Only the first series is blue, so blue in the legend strip measures how much of the first
    // item is in sight.
    s.color = kRed;
    c.series.push_back(s);
  }
  view.setChart(c);
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRect legend(0, int(scene.plotRect().bottom() + 20), 400, 300 - int(scene.plotRect().bottom() + 20));
  const int before = count(view.grab().toImage(), kBlue, legend, 30);
  ASSERT_GT(before, 30);
  const QPointF at = legend.center();
  // Qt counts 120 units per wheel notch, so -480 is four notches towards the user.
  QWheelEvent wheel(at, view.mapToGlobal(at), {}, {0, -480}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_LT(count(view.grab().toImage(), kBlue, legend, 30), before) << "the first item scrolled away";
}

TEST_F(Interaction, LongPressReportsThePointAndDroppedEmptyPointsJoinTheLine) {
  CartesianChart c = chart();
  std::optional<PointEvent> pressed;
  c.series[0].onPointLongPress = [&](const PointEvent& e) { pressed = e; };
  view.setChart(c);
  // Press and release are sent apart so that the clock can move while the button is down: nothing
  // at 499 ms, the report by 501 ms.
  QTest::mousePress(&view, Qt::LeftButton, {}, pointOf(c, 1, 0.5));
  clock->advance(499);
  EXPECT_FALSE(pressed);
  clock->advance(2);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(pressed->pointIndex, 1);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, pointOf(c, 1, 0.5));
  EXPECT_FALSE(view.isTooltipShown()) << "a long press is no tap";

  // A and C share the value 20, so a line joining them over the missing B is level and passes
  // through the probe halfway between A and B.
  const std::vector<Pt> gap{{"A", 20}, {"B", std::nullopt}, {"C", 20}};
  CartesianChart line;
  line.primaryXAxis = Axis(AxisKind::Category);
  line.primaryYAxis.minimum = 0, line.primaryYAxis.maximum = 100;
  line.series.push_back(over(CartesianSeries(SeriesType::Line), gap));
  line.series[0].color = kRed;
  CartesianScene scene(line, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QPointF between((scene.xScale().toPx(0) + scene.xScale().toPx(1)) / 2, scene.yScale().toPx(20));
  EXPECT_FALSE(near(render(line), between, kRed));
  line.series[0].emptyPointMode = EmptyPointMode::Drop;
  EXPECT_TRUE(near(render(line), between, kRed));
}

TEST_F(Interaction, HandlersMayReplaceTheChartOrDeleteTheView) {
  CartesianChart c = chart();
  int replaced = 0;
  // The increment runs after the chart owning this handler has been replaced, so the view has to
  // keep the callable alive until it returns. The replacement has no tap handler, which keeps the
  // count at one.
  c.series[0].onPointTap = [&](const PointEvent&) {
    CartesianChart other = chart();
    other.key = "other";
    view.setChart(other);  // destroys the handler that is running
    ++replaced;
  };
  view.setChart(c);
  tap(pointOf(c, 0, 20));
  EXPECT_EQ(replaced, 1);
  EXPECT_TRUE(view.isTooltipShown()) << "the new chart's tooltip follows the tap";

  // A raw pointer, because the double-tap handler deletes the view; an owning pointer would delete
  // it again.
  auto* doomed = new ChartView;
  doomed->setClock(clock);
  doomed->resize(400, 300);
  CartesianChart d = chart();
  d.series[0].onPointDoubleTap = [&](const PointEvent&) { delete doomed; };
  doomed->setChart(d);
  QTest::mouseClick(doomed, Qt::LeftButton, {}, pointOf(d, 0, 20));
  clock->advance(50);
  QTest::mouseClick(doomed, Qt::LeftButton, {}, pointOf(d, 0, 20));
  // The clock is shared and outlives the deleted view, so a callback the view had left pending on
  // it would come due here.
  clock->advance(1000);  // no deleted view is touched afterwards
  SUCCEED();
}
