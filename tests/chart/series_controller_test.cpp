#include <gtest/gtest.h>

#include <chart/core/clock.h>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace series_controller_test {
namespace {

struct XY {
  double x;
  double y;
};

// A line over a list with fixed axes, so the same data always draws the same pixels.
CartesianChart lineOver(const std::vector<XY>& points, std::function<void(ChartSeriesController)> created = {}) {
  CartesianChart c;
  c.backgroundColor = Qt::white;
  c.plotAreaBorderWidth = 0;
  c.primaryXAxis.minimum = 0;
  c.primaryXAxis.maximum = 40;
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 100;
  CartesianSeries s(SeriesType::Line);
  s.bind(points).x([](const XY& p, int) { return p.x; }).y([](const XY& p, int) { return p.y; });
  s.color = kBlue;
  s.animationDuration = 0;
  s.marker.visible = true;
  s.onRendererCreated = std::move(created);
  c.series.push_back(std::move(s));
  return c;
}

std::vector<XY> zigzag(int n, int from = 0) {
  std::vector<XY> points;
  for (int i = from; i < from + n; ++i) points.push_back({double(i), i % 2 ? 80.0 : 20.0});
  return points;
}

QImage drawnFresh(const std::vector<XY>& points) {
  ChartView fresh;
  fresh.resize(400, 300);
  fresh.setChart(lineOver(points));
  return fresh.toImage();
}

}  // namespace

// The list is the truth and the indexes only hints: whatever a client reports, the series shows
// exactly the list's points, none twice and none lost.
TEST(SeriesController, UpdateDataSourceShowsTheListWhateverTheIndexesSay) {
  struct Case {
    const char* name;
    std::function<void(std::vector<XY>&)> change;
    std::vector<int> added, removed, updated;
  };
  const std::vector<Case> cases = {
      {"one appended, its index added",
       [](auto& l) {
         l.push_back({19, 60});
       },
       {19},
       {},
       {}},
      {"three appended, one index told",
       [](auto& l) {
         for (int i = 19; i < 22; ++i) l.push_back({double(i), 5.0 * i});
       },
       {21},
       {},
       {}},
      {"nothing appended, an index added", [](auto&) {}, {18}, {}, {}},
      {"window slides: added last, removed first",
       [](auto& l) {
         l.push_back({19, 60});
         l.erase(l.begin());
       },
       {18},
       {0},
       {}},
      {"last removed, told removed and updated", [](auto& l) { l.pop_back(); }, {}, {17}, {17}},
      {"last removed, told only added", [](auto& l) { l.pop_back(); }, {17}, {}, {}},
      {"middle value changed, told a wrong index", [](auto& l) { l[5].y = 99; }, {}, {}, {2}},
      {"list replaced by a shorter one", [](auto& l) { l = zigzag(4, 30); }, {0, 1, 2, 3}, {}, {}},
      {"list emptied", [](auto& l) { l.clear(); }, {}, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<XY> points = zigzag(19);
    std::optional<ChartSeriesController> controller;
    ChartView view;
    view.resize(400, 300);
    view.setChart(lineOver(points, [&](ChartSeriesController got) { controller = got; }));
    ASSERT_TRUE(controller);
    (void)view.toImage();  // laid out, so an append can take the fast path
    c.change(points);
    controller->updateDataSource(c.added, c.removed, c.updated);
    EXPECT_EQ(view.toImage(), drawnFresh(points));
  }
}

// The creation callback runs once the chart has made the series, not on every description; a new
// chart key, or a series that left and came back, gets a new controller.
TEST(SeriesController, CreationCallbackRunsOncePerSeriesLife) {
  std::vector<XY> points = zigzag(5);
  int calls = 0;
  const auto created = [&](ChartSeriesController) { ++calls; };
  ChartView view;
  view.resize(400, 300);
  CartesianChart chart = lineOver(points, created);
  view.setChart(chart);
  EXPECT_EQ(calls, 1);
  view.setChart(chart);
  view.notifyDataChanged();
  EXPECT_EQ(calls, 1);

  CartesianChart two = chart;
  two.series.push_back(chart.series.front());
  two.series.back().key = "second";
  view.setChart(two);
  EXPECT_EQ(calls, 2);  // only the new series
  view.setChart(chart);
  view.setChart(two);
  EXPECT_EQ(calls, 3);  // the second series came back

  chart.key = "other";
  view.setChart(chart);
  EXPECT_EQ(calls, 4);

  CartesianChart none = chart;
  none.series.front().onRendererCreated = nullptr;
  none.series.push_back(none.series.front());
  view.setChart(none);
  EXPECT_EQ(calls, 4);
}

// A controller follows its series by key and position; once the series or the view has gone its
// calls do nothing.
TEST(SeriesController, OrphanedOrEmptyControllerDoesNothing) {
  std::vector<XY> points = zigzag(5);
  ChartSeriesController empty;
  empty.updateDataSource({0});
  EXPECT_FALSE(empty.pixelToPoint({10, 10}));

  std::optional<ChartSeriesController> controller;
  {
    ChartView view;
    view.resize(400, 300);
    CartesianChart chart = lineOver(points, [&](ChartSeriesController got) {
      if (!controller) controller = got;
    });
    chart.series.front().key = "line";
    view.setChart(chart);
    ASSERT_TRUE(controller->pixelToPoint({200, 150}));
    chart.series.front().key = "renamed";
    view.setChart(chart);
    EXPECT_FALSE(controller->pixelToPoint({200, 150}));
  }
  points.push_back({5, 50});
  controller->updateDataSource({5});
  EXPECT_FALSE(controller->pixelToPoint({200, 150}));
}

// A position in the view reads as the values of the series' own axes, also transposed and on a
// named axis.
TEST(SeriesController, PixelToPointGivesTheValuesOfTheSeriesAxes) {
  struct Case {
    const char* name;
    bool transposed;
    bool namedAxis;
  };
  for (const Case& c :
       {Case{"plain", false, false}, Case{"transposed", true, false}, Case{"named y axis", false, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<XY> points = zigzag(10);
    std::optional<ChartSeriesController> controller;
    CartesianChart chart = lineOver(points, [&](ChartSeriesController got) { controller = got; });
    chart.isTransposed = c.transposed;
    if (c.namedAxis) {
      Axis extra(AxisKind::Numeric);
      extra.name = "YAxis";
      extra.minimum = 1000;
      extra.maximum = 2000;
      extra.opposedPosition = true;
      chart.axes.push_back(extra);
      chart.series.front().yAxisName = "YAxis";
    }
    ChartView view;
    view.resize(400, 300);
    view.setChart(chart);
    ASSERT_TRUE(controller);
    const CartesianScene scene(chart, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const double yValue = c.namedAxis ? 1250 : 25;
    const double yPx =
        c.namedAxis ? scene.plotRect().top() + scene.plotRect().height() * 0.75 : scene.yScale().toPx(yValue);
    const QPointF pixel = c.transposed ? QPointF(yPx, scene.xScale().toPx(30)) : QPointF(scene.xScale().toPx(30), yPx);
    const auto point = controller->pixelToPoint(pixel);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->x(), 30, 1e-6);
    EXPECT_NEAR(point->y(), yValue, 1e-6);
  }
}

// While the axes move to a new range, a position reads against the range drawn at that moment.
TEST(SeriesController, PixelToPointFollowsAnAxisAnimation) {
  std::vector<XY> points = zigzag(10);
  std::optional<ChartSeriesController> controller;
  CartesianChart chart = lineOver(points, [&](ChartSeriesController got) { controller = got; });
  chart.enableAxisAnimation = true;
  auto clock = std::make_shared<ManualClock>();
  ChartView view;
  view.setClock(clock);
  view.resize(400, 300);
  view.setChart(chart);
  (void)view.toImage();
  chart.primaryXAxis.maximum = 80;
  view.setChart(chart);
  clock->advance(300);
  const auto [from, to] = view.shownAxisRange(true);
  ASSERT_GT(to, 40);
  ASSERT_LT(to, 80);
  const CartesianScene scene(chart, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRectF plot = scene.plotRect();
  EXPECT_NEAR(controller->pixelToPoint({plot.left(), plot.center().y()})->x(), from, 1e-6);
  EXPECT_NEAR(controller->pixelToPoint({plot.right(), plot.center().y()})->x(), to, 1e-6);
  EXPECT_NEAR(controller->pixelToPoint({plot.center().x(), plot.center().y()})->y(), 50, 1e-6);
}

}  // namespace series_controller_test
