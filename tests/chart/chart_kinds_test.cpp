/*
 * Checks the statistics behind several series kinds against numbers worked out by hand, and then
 * the drawn kinds through their pixels. For the drawing tests a chart is rendered while a scene of
 * the same chart and size turns values into pixel positions to probe. Tests of animation and
 * tapping use a ChartView with a manual clock, so that time moves only when the test advances it.
 * The last test draws dense data twice, with and without markers, and demands the same image,
 * hits, tooltips and tracking from both.
 */
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QTest>
#include <chart/view/chart_view.h>
#include <cmath>

#include "chart_test_support.h"
#include "series/statistics.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// A point with every value the kinds read.
struct Row {
  // Rows are filled by position, so the order of the fields matters: {"A", 0, 40, 60, 45, 55}
  // means low 40, high 60, open 45 and close 55. Values left out stay 0.
  QString x;
  double y = 0, low = 0, high = 0, open = 0, close = 0;
};

// Binds all the values whatever the type, so that one helper serves columns, ranges and candles
// alike.
CartesianSeries rowSeries(SeriesType type, const std::vector<Row>& rows, const QColor& color) {
  CartesianSeries s(type);
  s.bind(rows)
      .x([](const Row& r, int) { return r.x; })
      .y([](const Row& r, int) { return r.y; })
      .low([](const Row& r, int) { return r.low; })
      .high([](const Row& r, int) { return r.high; })
      .open([](const Row& r, int) { return r.open; })
      .close([](const Row& r, int) { return r.close; });
  s.color = color;
  // Without an animation the marks have their full size at once. The tests about animation set a
  // duration again afterwards.
  s.animationDuration = 0;
  return s;
}

// A fixed value range keeps positions on the value axis independent of the data, so a scene built
// for one set of rows also fits another.
CartesianChart categoryChart(double min, double max) {
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.minimum = min;
  c.primaryYAxis.maximum = max;
  c.primaryYAxis.majorGridLines.width = 0;
  return c;
}

// The seven values sum to 203, so their mean is 29.
const std::vector<double> kSales{24, 20, 35, 27, 30, 41, 26};

}  // namespace

TEST(ChartStatistics, BinsStartAtTheSmallestValueAndHoldTheirLowerBound) {
  // With a width of 20 from the smallest value 0, the bins are 0 to 20, 20 to 40 and so on up to
  // 100. 39.99 falls into the second and 40.0 into the third. Nothing lies between 60 and 80, but
  // that bin is kept with a count of 0, so the index still tells the range.
  const auto bins = stats::histogram({0, 5, 40.0, 39.99, 80.0, 99}, 20);
  ASSERT_EQ(bins.size(), 5u);
  const int expected[] = {2, 1, 1, 0, 2};
  for (std::size_t i = 0; i < bins.size(); ++i) EXPECT_EQ(bins[i].count, expected[i]) << "bin " << i;
  EXPECT_EQ(bins[2].from, 40) << "40.0 starts the third bin";
  EXPECT_EQ(bins[4].from, 80) << "80.0 starts the fifth bin";
  EXPECT_EQ(stats::histogram({3, 7}, 20).front().from, 3) << "bins start at the smallest value, not at zero";
}

TEST(ChartStatistics, NormalCurveFollowsTheMeanAndTheSampleDeviation) {
  const std::vector<double> values{2, 4, 4, 4, 5, 5, 7, 9};
  // The squared distances from 5 sum to 32. The sample deviation divides by n - 1 = 7, not by 8,
  // which gives about 2.14.
  const double mean = 5, sd = std::sqrt(32.0 / 7);
  EXPECT_DOUBLE_EQ(stats::mean(values), mean);
  EXPECT_NEAR(stats::deviation(values), sd, 1e-12);
  // Scaled to counts: n * interval * pdf.
  for (double x : {2.0, 5.0, 8.5}) {
    const double pdf = std::exp(-(x - mean) * (x - mean) / (2 * sd * sd)) / (sd * std::sqrt(2 * M_PI));
    // Eight values in bins 2 wide make the factor 16. At the mean the density is about 0.187, so
    // the curve peaks near 2.99 on the scale of the histogram's counts.
    EXPECT_NEAR(stats::normalCurve(x, mean, sd, 8, 2), 8 * 2 * pdf, 1e-12) << x;
  }
}

TEST(ChartStatistics, QuartilesInTheThreeModes) {
  // The values are 1 to 8 out of order, so box() has to sort them itself.
  const std::vector<double> values{8, 1, 7, 2, 6, 3, 5, 4};
  struct Case {
    BoxPlotMode mode;
    double q1, median, q3;
  };
  // Normal takes the medians of the halves 1 to 4 and 5 to 8. Exclusive reads at rank (8 + 1) *
  // 0.25 = 2.25, which falls on the value 2.25. Inclusive reads at 1 + (8 - 1) * 0.25 = 2.75. The
  // upper quartiles mirror these, and the median is the same in all three.
  for (const Case& c : {Case{BoxPlotMode::Normal, 2.5, 4.5, 6.5}, Case{BoxPlotMode::Exclusive, 2.25, 4.5, 6.75},
                        Case{BoxPlotMode::Inclusive, 2.75, 4.5, 6.25}}) {
    const stats::Box b = stats::box(values, c.mode);
    EXPECT_DOUBLE_EQ(b.lowerQuartile, c.q1) << int(c.mode);
    EXPECT_DOUBLE_EQ(b.median, c.median) << int(c.mode);
    EXPECT_DOUBLE_EQ(b.upperQuartile, c.q3) << int(c.mode);
    EXPECT_DOUBLE_EQ(b.mean, 4.5);
  }
  // Past 1.5 IQR a value is an outlier and the whisker stops at the last value within.
  const stats::Box b = stats::box({1, 2, 3, 4, 5, 6, 7, 8, 30}, BoxPlotMode::Normal);
  // Whether or not the median 5 counts in both halves, the upper limit comes to 13 or 15, so 30 is
  // outside and 8 is the last value within. The lower limit is below zero, so the minimum stays 1.
  EXPECT_EQ(b.outliers, std::vector<double>{30});
  EXPECT_EQ(b.maximum, 8);
  EXPECT_EQ(b.minimum, 1);
}

TEST(ChartStatistics, ErrorExtentsOfEachTypeOverTheSalesValues) {
  const std::vector<double> xs{0, 1, 2, 3, 4, 5, 6};
  const double sd = std::sqrt(50.0), se = sd / std::sqrt(7.0);  // mean 29, squares sum to 300
  struct Case {
    ErrorBarType type;
    ErrorBarDirection direction;
    double low, high, centre;
  };
  // The error value is 3 throughout. As a percentage it gives 3 % of 24 = 0.72; as a standard
  // error it is a multiplier, about 3 * 2.67 = 8.02 around the point. The standard deviation is
  // also multiplied, but its bar is centred on the mean 29 and not on the point. Custom uses its
  // own values, 2 down and 1 up. With a single direction the other end stays at the point's value.
  const Case cases[] = {
      {ErrorBarType::Fixed, ErrorBarDirection::Both, 21, 27, 24},
      {ErrorBarType::Percentage, ErrorBarDirection::Both, 24 - 0.72, 24 + 0.72, 24},
      {ErrorBarType::StandardError, ErrorBarDirection::Both, 24 - 3 * se, 24 + 3 * se, 24},
      {ErrorBarType::StandardDeviation, ErrorBarDirection::Both, 29 - 3 * sd, 29 + 3 * sd, 29},
      {ErrorBarType::Custom, ErrorBarDirection::Both, 22, 25, 24},
      {ErrorBarType::Fixed, ErrorBarDirection::Plus, 24, 27, 24},
      {ErrorBarType::Fixed, ErrorBarDirection::Minus, 21, 24, 24},
  };
  for (const Case& c : cases) {
    CartesianSeries s(SeriesType::ErrorBar);
    s.errorBarType = c.type;
    s.direction = c.direction;
    s.verticalErrorValue = 3;
    s.verticalPositiveErrorValue = 1;
    s.verticalNegativeErrorValue = 2;
    stats::ErrorSpread spread;
    // The whole data set has to be added before an extent is asked for, since the mean and the
    // deviation depend on every value.
    for (std::size_t i = 0; i < xs.size(); ++i) spread.add(xs[i], kSales[i]);
    const stats::ErrorExtent e = stats::errorExtent(s, spread, xs[0], kSales[0]);
    EXPECT_NEAR(e.low, c.low, 1e-9) << int(c.type) << "/" << int(c.direction);
    EXPECT_NEAR(e.high, c.high, 1e-9) << int(c.type) << "/" << int(c.direction);
    EXPECT_NEAR(e.centreY, c.centre, 1e-9) << int(c.type);
    EXPECT_EQ(e.left, e.right) << "vertical mode has no horizontal extent";
  }
}

// For hollow candles the two results are independent: the close against the previous close decides
// the bull look, and the close against the open decides the fill. Solid candles are filled in any
// case and take their look from close against open. The last case shows it: 101 is below the
// previous 105 but above the open 100, so it is bull.
TEST(ChartStatistics, HollowCandlesColourByThePreviousCloseAndFillByTheOpen) {
  struct Case {
    double open, close;
    std::optional<double> previous;
    bool solid, bull, filled;
  };
  const Case cases[] = {
      {98.97, 97.13, std::nullopt, false, true, true},  // first week: counts as above, filled green
      {100, 98, 99, false, false, true},                // below both: filled red
      {98, 101, 99, false, true, false},                // above both: hollow green
      {102, 100, 99, false, true, true},                // above the previous close, below the open
      {100, 101, 105, true, true, true},                // solid: by close against open
  };
  for (const Case& c : cases) {
    const stats::CandleLook look = stats::candle(c.open, c.close, c.previous, c.solid);
    EXPECT_EQ(look.bull, c.bull) << c.open << " " << c.close;
    EXPECT_EQ(look.filled, c.filled) << c.open << " " << c.close;
  }
}

// The x axis crosses at -2, so Moldova's column runs from -2 up to -1.05. The probes at -1.9 and
// -1.15 lie inside it. A column hanging from zero would miss both and fill -0.9 instead.
TEST(ChartKinds, ColumnsGrowFromTheCrossingValueAndLabelsStayBelow) {
  const std::vector<Row> rows{{"Singapore", 1.82}, {"Moldova", -1.05}};
  CartesianChart c = categoryChart(-2, 2);
  c.primaryXAxis.crossesAt = -2;
  c.primaryXAxis.placeLabelsNearAxisLine = false;
  CartesianSeries s = rowSeries(SeriesType::Column, rows, kBlue);
  // Binding the same rows again adds a colour per point and keeps the x and y bound before. These
  // colours take precedence over the series' blue.
  s.bind(rows).color([](const Row& r, int) { return r.y < 0 ? kRed : kGreen; });
  c.series.push_back(s);
  const QImage image = render(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const double moldova = scene.xScale().toPx(1);
  EXPECT_TRUE(near(image, {moldova, scene.yScale().toPx(-1.9)}, kRed));
  EXPECT_TRUE(near(image, {moldova, scene.yScale().toPx(-1.15)}, kRed));
  EXPECT_FALSE(near(image, {moldova, scene.yScale().toPx(-0.9)}, kRed)) << "the column stops at -1.05";
  EXPECT_TRUE(near(image, {scene.xScale().toPx(0), scene.yScale().toPx(1.5)}, kGreen));
  // Rows count downwards, so a label whose top is at or beyond the plot's bottom stands wholly
  // under the plot.
  for (const AxisLabel& l : scene.xScale().labels())
    EXPECT_GE(l.rect.top(), scene.plotRect().bottom()) << l.text.toStdString();
}

TEST(ChartKinds, BackToBackColumnsShareACentreWithTheNarrowestInFront) {
  const std::vector<Row> rows{{"A", 80}};
  CartesianChart c = categoryChart(0, 100);
  c.enableSideBySideSeriesPlacement = false;
  // The widest column is added first, and the checks expect the narrower ones over it. In the
  // other order blue would hide the rest.
  const std::pair<QColor, double> looks[] = {{kBlue, 0.7}, {kRed, 0.5}, {kGreen, 0.3}};
  for (const auto& [color, width] : looks) {
    CartesianSeries s = rowSeries(SeriesType::Column, rows, color);
    s.width = width;
    c.series.push_back(s);
  }
  const QImage image = render(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // The second category doesn't exist; its position is used just for the width of a slot.
  const double centre = scene.xScale().toPx(0), slot = scene.xScale().toPx(1) - centre, y = scene.yScale().toPx(40);
  EXPECT_TRUE(near(image, {centre, y}, kGreen));
  // The half widths are 0.35, 0.25 and 0.15 of a slot. At 0.2 the green column has ended and the
  // red one shows; at 0.3 only the blue one is left.
  EXPECT_TRUE(near(image, {centre + slot * 0.2, y}, kRed));
  EXPECT_TRUE(near(image, {centre - slot * 0.2, y}, kRed));
  EXPECT_TRUE(near(image, {centre + slot * 0.3, y}, kBlue));
}

TEST(ChartKinds, EqualValuesStillLeaveAMark) {
  // B has the same low, high, open and close, so its mark has no height at all. A and C are an
  // ordinary rising and falling row beside it.
  const std::vector<Row> rows{{"A", 0, 40, 60, 45, 55}, {"B", 0, 50, 50, 50, 50}, {"C", 0, 40, 60, 55, 45}};
  for (SeriesType type : {SeriesType::Candle, SeriesType::Hilo, SeriesType::HiloOpenClose}) {
    CartesianChart c = categoryChart(0, 100);
    CartesianSeries s = rowSeries(type, rows, kBlue);
    // Both looks get the same colour, so the check doesn't depend on which of them equal values
    // fall under.
    s.bullColor = s.bearColor = kBlue;
    s.showIndicationForSameValues = true;
    c.series.push_back(s);
    const QImage image = render(c);
    const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const double x = scene.xScale().toPx(1), y = scene.yScale().toPx(50);
    // The mark may be as thin as a line, so a small box around the value 50 is searched instead of
    // a single pixel.
    EXPECT_GT(count(image, kBlue, QRect(int(x) - 15, int(y) - 3, 30, 6), 80), 2) << int(type);
  }
}

TEST(ChartKinds, ShaderBandsRunAcrossTheArea) {
  const std::vector<Row> rows{{"A", 80}, {"B", 80}, {"C", 80}, {"D", 80}, {"E", 80}};
  CartesianChart c = categoryChart(0, 100);
  // Putting the first and last points on the plot's edges makes the area as wide as the plot. A
  // share of the shader's rectangle is then the same share of the plot, which the probes below
  // rely on.
  c.primaryXAxis.labelPlacement = LabelPlacement::OnTicks;
  CartesianSeries s = rowSeries(SeriesType::Area, rows, kBlue);
  const QColor winter(0x74B6C2), spring(0x4BBD8A), summer(0xFFBA53), autumn(0xC26E15);
  s.onCreateShader = [=](const QRectF& r) {
    // The gradient runs along the bottom edge of the rectangle it is given, so the colour changes
    // only from left to right. Before the first stop and after the last one Qt goes on with the
    // nearest colour, which makes both ends winter.
    QLinearGradient g(r.bottomLeft(), r.bottomRight());
    // Doubled stops make hard edges; Qt keeps one stop per position, so the second of each
    // pair sits just after the first.
    constexpr double e = 1e-6;
    g.setStops({{0.165, winter},
                {0.165 + e, spring},
                {0.416, spring},
                {0.416 + e, summer},
                {0.666, summer},
                {0.666 + e, autumn},
                {0.918, autumn},
                {0.918 + e, winter}});
    return QBrush(g);
  };
  c.series.push_back(s);
  const QImage image = render(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRectF plot = scene.plotRect();
  // Each probe stands well inside its band, away from the hard edges. The row 10 pixels above the
  // plot's bottom is within the area, which reaches up to 80.
  const std::pair<double, QColor> probes[] = {
      {0.08, winter}, {0.3, spring}, {0.55, summer}, {0.8, autumn}, {0.96, winter}};
  for (const auto& [share, color] : probes)
    EXPECT_TRUE(near(image, {plot.left() + plot.width() * share, plot.bottom() - 10}, color, 20))
        << share << " " << std::hex << image.pixel(int(plot.left() + plot.width() * share), int(plot.bottom() - 10));
}

TEST(ChartKinds, RangeAreaFillsAlsoWhereItsLowIsAboveItsHigh) {
  // The low is 40 and the high 20. The space between them has to be filled all the same, so 30 is
  // blue and 50 is not.
  const std::vector<Row> rows{{"A", 0, 40, 20}, {"B", 0, 40, 20}};
  CartesianChart c = categoryChart(0, 100);
  c.primaryXAxis.labelPlacement = LabelPlacement::OnTicks;
  c.series.push_back(rowSeries(SeriesType::RangeArea, rows, kBlue));
  const QImage image = render(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const double x = (scene.xScale().toPx(0) + scene.xScale().toPx(1)) / 2;
  EXPECT_TRUE(near(image, {x, scene.yScale().toPx(30)}, kBlue));
  EXPECT_FALSE(near(image, {x, scene.yScale().toPx(50)}, kBlue));
}

// A segment of a client's renderer that fills its rectangle lowered by its height while the
// series animates in, and reports the fill it chose.
class LoweredSegment : public ColumnSegment {
 public:
  QBrush getFillPaint() const override { return QBrush(kGreen); }
  void onPaint(QPainter& p) override {
    // Without a rectangle there is nothing to place, so nothing is painted.
    if (!segmentRect) return;
    // At factor 0 the rectangle lies one full height below its place, at 0.5 half of it, and at 1
    // exactly on it.
    p.fillRect(segmentRect->translated(0, segmentRect->height() * (1 - animationFactor)), getFillPaint());
  }
};

TEST(ChartKinds, ClientSegmentsPaintWithTheAnimationFactor) {
  const std::vector<Row> rows{{"A", 60}};
  CartesianChart c = categoryChart(0, 100);
  CartesianSeries s = rowSeries(SeriesType::Column, rows, kBlue);
  s.animationDuration = 1000;
  s.onCreateRenderer = [] {
    struct Renderer : SeriesRenderer {
      // The series gets its segments from here, so the client's class replaces the standard
      // column.
      std::unique_ptr<ColumnSegment> createSegment() override { return std::make_unique<LoweredSegment>(); }
    };
    return std::make_shared<Renderer>();
  };
  c.series.push_back(s);
  ChartView view;
  const auto clock = std::make_shared<ManualClock>();
  // The clock is set before the chart, so the entrance animation is timed by it from the start.
  view.setClock(clock);
  view.resize(400, 300);
  view.setChart(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // The column reaches 60, so 30 is its middle once it is in place. The scene has the view's size
  // and can therefore give positions for the grabbed images.
  const QPointF middle(scene.xScale().toPx(0), scene.yScale().toPx(30));
  EXPECT_FALSE(near(view.grab().toImage(), middle, kGreen)) << "at factor 0 the column lies below its place";
  // Exactly the animation's duration, which brings the factor to 1.
  clock->advance(1000);
  const QImage drawn = view.grab().toImage();
  EXPECT_TRUE(near(drawn, middle, kGreen));
  EXPECT_FALSE(near(drawn, {middle.x(), scene.yScale().toPx(65)}, kGreen));
  EXPECT_EQ(count(drawn, kBlue, scene.plotRect().toRect()), 0) << "the segment's fill, not the series colour";
}

TEST(ChartKinds, ATapShowsOneTrackballTooltipPerVisibleSeries) {
  const std::vector<Row> rows{{"A", 20}, {"B", 50}, {"C", 70}};
  CartesianChart c = categoryChart(0, 100);
  // The three series have the same values, so the tooltips differ by nothing but their number, and
  // the hidden series has to be the one left out.
  for (const QColor& color : {kBlue, kRed, kGreen}) c.series.push_back(rowSeries(SeriesType::Line, rows, color));
  c.series[2].visible = false;
  c.trackball = TrackballBehavior();
  ChartView view;
  view.setClock(std::make_shared<ManualClock>());
  view.resize(400, 300);
  view.setChart(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // The click is 6 pixels beside B and far above the lines. The trackball must find the category
  // from the horizontal position alone, without a hit on a point.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(int(scene.xScale().toPx(1)) + 6, 40));
  const QStringList texts = view.trackballTexts();
  ASSERT_EQ(texts.size(), 2);
  for (const QString& t : texts) EXPECT_TRUE(t.contains("B : 50")) << t.toStdString();
}

TEST(ChartKinds, NewValuesMoveTheMarksThere) {
  std::vector<Row> rows{{"A", 20}};
  CartesianChart c = categoryChart(0, 100);
  CartesianSeries s = rowSeries(SeriesType::Column, rows, kBlue);
  s.animationDuration = 1000;
  c.series.push_back(s);
  ChartView view;
  const auto clock = std::make_shared<ManualClock>();
  view.setClock(clock);
  view.resize(400, 300);
  view.setChart(c);
  clock->advance(1000);
  (void)view.grab();  // shown once, fully grown
  // The rows are changed in place and the same chart is set again, so the view has to read the new
  // value through the existing binding and start from the height it last showed.
  rows[0].y = 80;
  view.setChart(c);
  // The scene already holds the new value, but the axis is fixed at 0 to 100, so its positions are
  // right for the old and the moving column too.
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const double x = scene.xScale().toPx(0);
  EXPECT_FALSE(near(view.grab().toImage(), {x, scene.yScale().toPx(50)}, kBlue)) << "still at the old value";
  clock->advance(200);
  const QImage moving = view.grab().toImage();
  // After 200 ms the column's top has to be between 30 and 78: it has left 20 and has not yet
  // arrived at 80. The exact height is left open, so the easing may change within those limits.
  EXPECT_TRUE(near(moving, {x, scene.yScale().toPx(30)}, kBlue));
  EXPECT_FALSE(near(moving, {x, scene.yScale().toPx(78)}, kBlue)) << "on its way";
  clock->advance(1000);
  EXPECT_TRUE(near(view.grab().toImage(), {x, scene.yScale().toPx(78)}, kBlue));
}

// A financial or error-bar series far denser than the pixels keeps no points: it must draw, hit,
// tell and track what the same series kept point by point does (markers make a series keep its
// points; the merged columns cover them).
TEST(ChartKinds, DenseMarksReadAgainFromTheDataMatchTheirKeptPoints) {
  struct Quote {
    std::optional<double> y, open;
    double low, high, close;
  };
  std::vector<Quote> quotes;
  for (int i = 0; i < 700; ++i) {
    // A slow wave with a repeating step of 13 on top, so that neighbouring quotes differ and
    // several share a pixel column at different heights.
    const double mid = 50 + 30 * std::sin(i * 0.03) + i % 13;
    // The low is at least 4 under mid and the high at least 3 over it, while open and close stay
    // within 2 of mid. Each quote is thus a valid candle, and the remainders vary its shape and
    // direction.
    Quote q{mid, mid - 1.5 + i % 3, mid - 4 - i % 5, mid + 3 + i % 7, mid + 1 - i % 4};
    if (i % 37 == 0) q.open.reset();  // no candle, no open-close bar
    if (i % 41 == 0) q.y.reset();     // no error bar
    quotes.push_back(q);
  }
  struct Case {
    SeriesType type;
    bool coloured = false, transposed = false, categories = false, shuffled = false;
    ErrorBarType errors = ErrorBarType::Fixed;
    // For the standard deviation these are multipliers, which is why they are much smaller than
    // the fixed errors.
    double vertical = 0, horizontal = 0;  // error values
  };
  const Case cases[] = {
      {.type = SeriesType::Candle},
      {.type = SeriesType::Candle, .coloured = true},
      {.type = SeriesType::Candle, .transposed = true},
      {.type = SeriesType::Candle, .shuffled = true},
      {.type = SeriesType::Hilo, .categories = true},
      {.type = SeriesType::HiloOpenClose},
      {.type = SeriesType::ErrorBar, .errors = ErrorBarType::Fixed, .vertical = 5, .horizontal = 3},
      {.type = SeriesType::ErrorBar, .errors = ErrorBarType::Percentage, .vertical = 5, .horizontal = 0.2},
      {.type = SeriesType::ErrorBar, .errors = ErrorBarType::StandardDeviation, .vertical = 0.2, .horizontal = 0.005},
  };
  for (const Case& k : cases) {
    // Builds the same chart in two forms that differ just in the markers' visibility, so a
    // difference in the results can come from nothing else.
    const auto chartOf = [&](bool keep) {
      CartesianChart c;
      c.isTransposed = k.transposed;
      if (k.categories) c.primaryXAxis = Axis(AxisKind::Category);
      CartesianSeries s(k.type);
      auto binding = s.bind(quotes);
      // x is a name, a number in swapped pairs (2, 0, 6, 4 and so on) or a rising number. The
      // swapped one makes sure that nothing depends on x being sorted.
      if (k.categories) binding.x([](const Quote&, int i) { return QString("Q%1").arg(i); });
      else if (k.shuffled) binding.x([](const Quote&, int i) { return 2 * (i ^ 1); });  // neighbours swapped
      else binding.x([](const Quote&, int i) { return 2 * i; });
      binding.y([](const Quote& q, int) { return q.y; })
          .low([](const Quote& q, int) { return q.low; })
          .high([](const Quote& q, int) { return q.high; })
          .open([](const Quote& q, int) { return q.open; })
          .close([](const Quote& q, int) { return q.close; });
      // Runs of 50 points change colour in turn, so merged columns have to keep the points' own
      // colours apart.
      if (k.coloured) binding.color([](const Quote&, int i) { return i % 100 < 50 ? kBlue : kRed; });
      s.errorBarType = k.errors;
      s.errorBarMode = ErrorBarMode::Both;
      s.verticalErrorValue = k.vertical;
      s.horizontalErrorValue = k.horizontal;
      s.animationDuration = 0;
      s.marker.visible = keep;
      c.series.push_back(s);
      return c;
    };
    const CartesianChart dense = chartOf(false), kept = chartOf(true);
    const std::string kind = std::to_string(int(k.type)) + "/" + std::to_string(int(k.errors)) +
                             (k.transposed ? " turned" : "") + (k.categories ? " by category" : "") +
                             (k.shuffled ? " shuffled" : "");
    // Over 300 pixels across: more than two points to a column.
    const QSize size(300, 200);
    const QImage image = render(dense, size);
    // The images must be identical, without any tolerance.
    EXPECT_TRUE(image == render(kept, size)) << kind;
    // Error bars without a colour of their own are black, merged or not, never the palette's.
    if (k.type == SeriesType::ErrorBar) {
      EXPECT_GT(count(image, Qt::black, {}, 10), 200) << kind;
      EXPECT_EQ(count(image, dense.palette.first(), {}, 10), 0) << kind;
    }
    saveArtefact(image,
                 QString("dense_marks_%1_%2%3").arg(int(k.type)).arg(int(k.errors)).arg(k.transposed ? "_turned" : ""));
    const CartesianScene a(dense, QRectF(QPointF(), size), Theme::light(), nullptr);
    const CartesianScene b(kept, QRectF(QPointF(), size), Theme::light(), nullptr);
    int hits = 0;
    for (double x = a.plotRect().left(); x < a.plotRect().right(); x += 4)
      for (double y = a.plotRect().top(); y < a.plotRect().bottom(); y += 7) {
        const auto hit = a.hitPoint({x, y});
        // A miss has to be a miss in both scenes as well. The assertion stops here because the
        // tooltips of two different points could not be compared.
        ASSERT_EQ(hit, b.hitPoint({x, y})) << kind << " at " << x << "," << y;
        if (!hit) continue;
        ++hits;
        // Inside this loop kept is the tooltip of the second scene and hides the chart of the same
        // name.
        const auto tip = a.tooltip(*hit, TooltipBehavior()), kept = b.tooltip(*hit, TooltipBehavior());
        ASSERT_TRUE(tip && kept) << kind;
        EXPECT_EQ(tip->args.text, kept->args.text) << kind;
        EXPECT_EQ(tip->anchor, kept->anchor) << kind;
        EXPECT_EQ(tip->color, kept->color) << kind;
      }
    // Makes sure that the comparison of tooltips really ran, since places without a hit are
    // skipped.
    EXPECT_GT(hits, 100) << kind;
    // Ten steps of 0.1 add up to slightly less than 1 in floating point, so the loop runs an
    // eleventh time, almost at the plot's far edge.
    for (double along = 0; along < 1; along += 0.1) {
      const QRectF plot = a.plotRect();
      // In a transposed chart x runs vertically, so the tracked position moves down the plot
      // instead of across it.
      const QPointF at = k.transposed ? QPointF(plot.center().x(), plot.top() + along * plot.height())
                                      : QPointF(plot.left() + along * plot.width(), plot.center().y());
      const Tracking ta = a.trackball(at, TrackballBehavior()), tb = b.trackball(at, TrackballBehavior());
      // One series gives one tracked point. The count is asserted first because the lines below
      // read element 0.
      ASSERT_EQ(ta.points.size(), 1u) << kind;
      ASSERT_EQ(tb.points.size(), 1u) << kind;
      EXPECT_EQ(ta.points[0].pointIndex, tb.points[0].pointIndex) << kind;
      EXPECT_EQ(ta.points[0].position, tb.points[0].position) << kind;
      EXPECT_EQ(ta.tooltips[0].args.text, tb.tooltips[0].args.text) << kind;
    }
  }
}
