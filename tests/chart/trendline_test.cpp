/*
 * Checks the trendline from its arithmetic up to the mouse. LinearFit is tested alone with
 * hand-made numbers, CartesianScene then places the fitted line in pixels, and ChartView paints
 * it, reports the fit and answers taps. Two sample charts feed the scene and view tests, one on a
 * numeric x axis and one on a category axis, where the fit runs on positions instead of x values.
 * Fit reports are posted rather than sent during a paint, so a test must run the event loop before
 * it counts them.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "posted_work.h"
#include "trendline/linear_fit.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

struct Year {
  double x;
  double y;
};

const std::vector<Year> kRates{{1999, 1.2},  {2000, 1.07}, {2001, 0.92}, {2002, 0.9},  {2003, 0.94}, {2004, 1.13},
                               {2005, 1.24}, {2006, 1.25}, {2007, 1.26}, {2008, 1.37}, {2009, 1.47}, {2010, 1.39},
                               {2011, 1.33}, {2012, 1.39}, {2013, 1.29}, {2014, 1.33}, {2015, 1.33}, {2016, 1.11},
                               {2017, 1.11}, {2018, 1.13}, {2019, 1.18}};
const std::vector<Pt> kVisitors{{"Sun", 12500}, {"Mon", 14000}, {"Tue", 22000}, {"Wed", 26000},
                                {"Thu", 19000}, {"Fri", 28000}, {"Sat", 32000}};

CartesianChart rateChart(Trendline t) {
  CartesianChart c;
  // With no border or grid lines, little besides the series and its trendline is painted in the
  // plot, which keeps the pixel counts meaningful.
  c.plotAreaBorderWidth = 0;
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryXAxis.interval = 2;
  // A fixed y range keeps the vertical scale the same whatever the trendline does, so 1.11 and 1.3
  // can be turned into pixels directly.
  c.primaryYAxis.minimum = 0.8;
  c.primaryYAxis.maximum = 1.8;
  c.primaryYAxis.majorGridLines.width = 0;
  CartesianSeries s(SeriesType::Spline);
  s.bind(kRates).x([](const Year& p, int) { return p.x; }).y([](const Year& p, int) { return p.y; });
  s.color = kRed;
  s.animationDuration = 0;
  s.trendlines.push_back(std::move(t));
  c.series.push_back(s);
  return c;
}

CartesianChart visitorChart() {
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  CartesianSeries s = over(CartesianSeries(SeriesType::Column), kVisitors);
  s.animationDuration = 0;
  // An empty trendline takes the defaults; tests that need a colour, dashes or a callback change
  // it afterwards through series[0].trendlines[0].
  s.trendlines.push_back({});
  c.series.push_back(s);
  return c;
}

// A paint's fit reports wait for the event loop's next turn.
bool settle() { return finishPostedWork(); }

}  // namespace

TEST(LinearFit, FitsTheLeastSquaresLineAndItsRSquared) {
  struct Case {
    const char* what;
    std::vector<double> xs, ys;
    double slope, intercept, rSquared;
  };
  // The visitors row by hand: the mean x is 4, the products of (x - 4) and y sum to 83500 and the
  // squares of (x - 4) to 28, so the slope is 83500 / 28 = 2982.14. The mean y of 21928.57 less 4
  // slopes leaves the intercept 10000. Level data has no variation to explain, and its R squared
  // is defined here as 1 instead of 0 / 0.
  const Case cases[] = {
      {"visitors by position",
       {1, 2, 3, 4, 5, 6, 7},
       {12500, 14000, 22000, 26000, 19000, 28000, 32000},
       2982.142857142857,
       10000,
       0.7899671425},
      {"a negative intercept", {1, 2, 3, 4}, {-0.75, 0.75, 2.25, 3.75}, 1.5, -2.25, 1},
      {"large x values", {1999, 2009, 2019}, {1, 2, 3}, 0.1, -198.9, 1},
      {"level data lies on its line", {1, 2, 3}, {5, 5, 5}, 0, 5, 1},
      {"points without a value are left out", {1, 2, qQNaN(), 3}, {2, 4, 100, 6}, 2, 0, 1},
  };
  for (const Case& c : cases) {
    const auto fit = LinearFit::of(c.xs, c.ys);
    ASSERT_TRUE(fit) << c.what;
    EXPECT_NEAR(fit->slope, c.slope, 1e-9) << c.what;
    // The intercept gets a looser bound than the slope: with x near 2009, a rounding error in the
    // slope reaches the intercept about two thousand times larger.
    EXPECT_NEAR(fit->intercept, c.intercept, 1e-7) << c.what;
    EXPECT_NEAR(fit->rSquared, c.rSquared, 1e-9) << c.what;
  }
  // A slope needs two usable points with different x. A pair counts as usable only when both its
  // numbers are finite, so the infinity in the last check leaves one point and no fit.
  EXPECT_FALSE(LinearFit::of({}, {}));
  EXPECT_FALSE(LinearFit::of({3}, {1})) << "one point has no line";
  EXPECT_FALSE(LinearFit::of({2, 2, 2}, {1, 2, 3})) << "one x has no slope";
  EXPECT_FALSE(LinearFit::of({1, 2}, {1, qInf()})) << "one usable point";
}

TEST(Trendline, RunsFromTheFirstToTheLastXAndForecastsWidenIt) {
  Trendline t;
  t.color = kBlue;
  t.width = 3;
  const CartesianChart plain = rateChart(t);
  CartesianScene scene(plain, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  ASSERT_EQ(scene.trendlines().lines().size(), 1u);
  const TrendlineGeom& g = scene.trendlines().lines().front();
  EXPECT_EQ(g.fromX, 1999);
  EXPECT_EQ(g.toX, 2019);
  // y() takes the x used for the fit, which on this numeric axis is the year itself; on a category
  // axis it differs from the drawn x.
  EXPECT_NEAR(g.y(g.fromFitX), 1.1099134, 1e-6);
  EXPECT_NEAR(g.y(g.toFitX), 1.3034199, 1e-6);
  EXPECT_EQ(scene.xScale().min(), 1999) << "no forecast: the axis keeps the data's range";
  EXPECT_NEAR(g.line.p1().x(), scene.xScale().toPx(1999), 1e-9);
  EXPECT_NEAR(g.line.p2().y(), scene.yScale().toPx(1.3034199), 1e-3);

  // Drawn between its ends and nowhere past them.
  const QImage image = render(plain);
  const double y1999 = scene.yScale().toPx(1.11), y2019 = scene.yScale().toPx(1.3);
  // Looks in a small box round the expected pixel rather than at one pixel, which absorbs rounding
  // and antialiasing. The 0.3 year step inwards changes the line by only about 0.003.
  const auto blueNear = [&](double x, double y) {
    return count(image, kBlue, QRect(int(x) - 3, int(y) - 4, 6, 8), 60) > 0;
  };
  EXPECT_TRUE(blueNear(scene.xScale().toPx(1999.3), y1999));
  EXPECT_TRUE(blueNear(scene.xScale().toPx(2018.7), y2019));
  // The line is 3 pixels wide, so starting 3 pixels past its end leaves out the stroke's own half
  // width.
  const QRect pastEnd(int(scene.xScale().toPx(2019)) + 3, 0, 400, 300);
  EXPECT_EQ(count(image, kBlue, pastEnd, 60), 0);

  // Forecasts are counted in x units: 1999 - 3 = 1996 and 2019 + 2 = 2021. The axis must widen
  // too, or the added ends would fall outside the plot.
  t.forwardForecast = 2;
  t.backwardForecast = 3;
  const CartesianChart forecast = rateChart(t);
  CartesianScene widened(forecast, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const TrendlineGeom& f = widened.trendlines().lines().front();
  EXPECT_EQ(f.fromX, 1996);
  EXPECT_EQ(f.toX, 2021);
  EXPECT_LE(widened.xScale().min(), 1996);
  EXPECT_GE(widened.xScale().max(), 2021);
}

TEST(Trendline, OnACategoryAxisFitsThePositionsAndDrawsDashes) {
  CartesianChart c = visitorChart();
  c.series[0].color = kGreen;
  Trendline& t = c.series[0].trendlines[0];
  t.color = kRed;
  t.width = 3;
  t.dashArray = {15, 3, 3, 3};
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const TrendlineGeom& g = scene.trendlines().lines().front();
  EXPECT_TRUE(g.byPosition);
  EXPECT_NEAR(g.fit.slope, 2982.142857, 1e-5);
  // Positions for the fit count from 1 while category slots count from 0, so fit x 1 to 7 is drawn
  // at axis x 0 to 6. Mixing the two would shift the line by one slope, about 2982 visitors.
  EXPECT_EQ(g.fromFitX, 1);
  EXPECT_EQ(g.toFitX, 7);
  EXPECT_EQ(g.fromX, 0) << "drawn from the first category's slot";
  EXPECT_EQ(g.toX, 6);
  // Along the line, dashes leave gaps: some pixels red, some not.
  const QImage image = render(c);
  int red = 0, samples = 0;
  // pointAt takes a fraction of the line's length, so each pixel column is turned into its share
  // of dx. The 2 pixels left out at both ends avoid judging the line's edges.
  for (double x = g.line.p1().x() + 2; x < g.line.p2().x() - 2; x += 1, ++samples)
    red += near(image, g.line.pointAt((x - g.line.p1().x()) / g.line.dx()), kRed, 60);
  // The pattern draws 15 + 3 of every 24 units, about three quarters, hence more than half the
  // samples but not all of them.
  EXPECT_GT(red, samples / 2);
  EXPECT_LT(red, samples);
}

TEST(Trendline, EachLayoutReportsItsFitOnceNotEachPaint) {
  std::vector<TrendlineRenderParams> reports;
  CartesianChart c = visitorChart();
  c.series[0].trendlines[0].onRenderDetailsUpdate = [&](const TrendlineRenderParams& r) { reports.push_back(r); };
  ChartView view;
  view.resize(400, 300);
  view.setChart(c);
  view.show();
  // The wait stops at the first report; settling afterwards lets a duplicate that is still queued
  // arrive before the count is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 10000)) << "the first paint's fit";
  ASSERT_TRUE(settle());
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_EQ(reports[0].slope.size(), 1u);
  EXPECT_NEAR(reports[0].slope[0], 2982.142857, 1e-5);
  EXPECT_NEAR(reports[0].intercept, 10000, 1e-7);
  EXPECT_NEAR(reports[0].rSquaredValue, 0.78997, 1e-5);
  EXPECT_EQ(reports[0].seriesIndex, 0);
  EXPECT_EQ(reports[0].trendlineIndex, 0);
  // Neither call changes the size or the chart, so both paint from the existing layout.
  view.repaint();
  view.grab();
  ASSERT_TRUE(settle());
  EXPECT_EQ(reports.size(), 1u) << "paints report nothing";
  view.resize(500, 300);
  view.grab();
  ASSERT_TRUE(settle());
  EXPECT_EQ(reports.size(), 2u) << "a new size is a new fit";
  // A view gone before its report is due reports nothing.
  auto gone = std::make_unique<ChartView>();
  gone->resize(400, 300);
  gone->setChart(c);
  // The grab lays out and paints, which queues a report, and the view is destroyed before the
  // event loop can deliver it.
  gone->grab();
  gone.reset();
  ASSERT_TRUE(settle());
  EXPECT_EQ(reports.size(), 2u);
}

TEST(Trendline, TapOnTheLineShowsItsOwnTooltip) {
  CartesianChart c = rateChart({});
  c.series[0].trendlines[0].name = "Linear trend";
  c.tooltip = TooltipBehavior();
  ChartView view;
  auto clock = std::make_shared<ManualClock>();
  view.setClock(clock);
  view.resize(400, 300);
  view.setChart(c);
  view.show();
  // A second scene with the view's size and theme gives the line's pixel position, which the test
  // uses to aim its clicks.
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const TrendlineGeom& g = scene.trendlines().lines().front();
  // Halfway between two years, off the spline's points.
  const QPointF on = g.line.pointAt((scene.xScale().toPx(2012.5) - g.line.p1().x()) / g.line.dx());
  // If a data point were hit here, the tooltip could belong to the series and the test would prove
  // nothing about the trendline.
  ASSERT_FALSE(view.pointAt(on));
  QTest::mouseClick(&view, Qt::LeftButton, {}, on.toPoint());
  ASSERT_TRUE(view.isTooltipShown());
  EXPECT_EQ(view.tooltipHeader(), "Linear trend");
  // The x under the tap and the line's value there.
  const QStringList parts = view.tooltipText().split(" : ");
  ASSERT_EQ(parts.size(), 2) << view.tooltipText().toStdString();
  // The click lands on a whole pixel, so the x read back may be slightly off 2012.5. The value is
  // therefore compared with the fit at the x shown, not at 2012.5.
  EXPECT_NEAR(parts[0].toDouble(), 2012.5, 0.2);
  EXPECT_NEAR(parts[1].toDouble(), g.fit.at(parts[0].toDouble()), 1e-3);
  view.resize(420, 300);
  EXPECT_FALSE(view.isTooltipShown()) << "a new layout drops it";
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(int(on.x()), 5));
  EXPECT_FALSE(view.isTooltipShown()) << "far from the line";
}
