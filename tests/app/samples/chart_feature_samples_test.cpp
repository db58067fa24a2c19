/*
 * Builds the axis, label, band, animation, annotation and gradient samples and checks their chart
 * descriptions, their pixels and their behaviour over time. Most tests take a copy of the chart
 * out of a shown sample, change the copy so that the feature in question stands out, and render it
 * to an image of a fixed size for scanning. Tests of animation put a manual clock into a chart
 * view, so time moves only when they advance it. Others dispose the sample's state and check that
 * its timers stop and its lists are empty. A few helpers behind the samples, for dates, point
 * colours and indicator data, are called directly.
 */
#include <cmath>
#include <set>

#include <QApplication>
#include <QLineF>
#include <QPainter>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include <gtest/gtest.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/cartesian_charts/series_features/point_color_mapper.h"
#include "samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"
#include "samples/chart/common/sample_timer.h"

namespace {

// The chart-feature samples: axes, labels, bands, animation, markers, annotations, gradients.
const char* const kFeatureKeys[] = {"default_numeric_axis",
                                    "numeric_axis_with_label_format",
                                    "inversed_numeric_axis",
                                    "default_logarithmic_axis",
                                    "inversed_logarithmic_axis",
                                    "default_category_axis",
                                    "category_arranged_by_index",
                                    "category_label_placement",
                                    "default_datetime_axis",
                                    "datetime_axis_with_label_format",
                                    "default_datetime_category_axis",
                                    "default_datetime_category_axis_label",
                                    "axis_crossing",
                                    "positioning_axis_labels",
                                    "edgelabel_placement",
                                    "handling_label_collision",
                                    "chart_maximum_label_width",
                                    "interval_type",
                                    "multi_level_labels",
                                    "multiple_axis_chart",
                                    "opposed_axes",
                                    "plot_band",
                                    "plot_band_recurrence",
                                    "axis_animation",
                                    "series_animation",
                                    "various_marker_shapes",
                                    "default_datalabels",
                                    "datalabel_template",
                                    "chart_with_annotation",
                                    "chart_with_watermark",
                                    "gradient_comparison",
                                    "horizantal_gradient",
                                    "vertical_gradient",
                                    "point_color_mapper",
                                    "chart_with_empty_points",
                                    "sorting_options",
                                    "default_trendlines_with_options",
                                    "trendline_forecast_with_options",
                                    "chart_with_customized_legend",
                                    "cartesian_legend_various_options",
                                    "localization_chart",
                                    "rtl_chart",
                                    "default_tooltip",
                                    "tooltip_position",
                                    "tooltip_template",
                                    "chart_with_trackball",
                                    "chart_with_trackball_template",
                                    "chart_with_crosshair",

                                    "selection_modes",
                                    "selection_index",
                                    "events",
                                    "data_points",
                                    "navigate_with_events"};

// Counts pixels with any alpha in the middle three fifths of the image each way, so axis labels
// and titles near the borders add little. The background has to be transparent, or every pixel
// would count.
int featureInk(const QImage& image) {
  int n = 0;
  for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
    for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

// Returns a copy, so a test can change colours, series or callbacks without touching the shown
// sample. It takes the first chart view it finds; without one the result is an empty chart, and a
// chart that is not Cartesian makes std::get throw.
chart::CartesianChart shownChart(const SampleView& view) {
  auto* c = view.findChild<chart::ChartView*>();
  return c ? std::get<chart::CartesianChart>(c->chart()) : chart::CartesianChart{};
}

// The tolerance is for the sum of the three channel differences, and alpha is ignored. Tests pass
// smaller values where two similar colours must be told apart.
bool near(const QColor& a, const QColor& b, int tolerance = 30) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// A lone view of a sample's chart on a clock the test drives.
struct Driven {
  // Shared by the test, which advances it, and the view, which reads it. It is declared before the
  // view, so it is destroyed after it.
  std::shared_ptr<chart::ManualClock> clock = std::make_shared<chart::ManualClock>();
  chart::ChartView view;
  explicit Driven(const chart::CartesianChart& c, QSize size = {800, 600}) {
    // The clock goes in before the chart, so an animation that starts with setChart is timed by it
    // from the beginning.
    view.setClock(clock);
    view.resize(size);
    view.setChart(c);
  }
};

}  // namespace

TEST(ChartFeatureSamples, EachKeyBuildsDrawsAndDisposes) {
  std::set<QString> keys;
  for (const char* key : kFeatureKeys) {
    keys.insert(QLatin1String(key));
    std::unique_ptr<SampleView> view = shownSample(QLatin1String(key));
    ASSERT_TRUE(view) << key;
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr) << key;
    const auto charts = view->findChildren<chart::ChartView*>();
    ASSERT_FALSE(charts.isEmpty()) << key;
    for (chart::ChartView* c : charts) EXPECT_GT(featureInk(c->toImage()), 2000) << key;
    SampleViewState& state = view->state();
    // Disposed while the view still exists, so the timers can be found and seen to have stopped. A
    // timer still pending here could fire into a state that has already let go of its data.
    state.dispose();
    for (SampleTimer* t : state.findChildren<SampleTimer*>()) EXPECT_FALSE(t->isPending()) << key;
  }
  // Fails if a key is listed twice, as the set then holds fewer keys than the array.
  EXPECT_EQ(keys.size(), std::size(kFeatureKeys));
}

TEST(ChartFeatureSamples, DisposeEmptiesTheListsTheStateKeeps) {
  for (const char* key :
       {"default_numeric_axis", "category_arranged_by_index", "multiple_axis_chart", "interval_type"}) {
    std::unique_ptr<SampleView> view = shownSample(QLatin1String(key));
    ASSERT_TRUE(view) << key;
    view->state().dispose();
    // The chart reads the state's lists through its mappers: every series is now empty.
    for (const chart::CartesianSeries& s : shownChart(*view).series) EXPECT_EQ(s.data.size(), 0) << key;
  }
}

TEST(ChartFeatureSamples, DatesCarryTheirPartsIntoTheNextUnit) {
  struct Case {
    int year, month, day, hour, minute, second, msec;
    QDateTime expected;
  };
  // Parts out of range carry over instead of giving an invalid date. Day 0 of April is the last
  // day of March; day 34 of February 1953, a month of 28 days, is 6 March; hour 24 is the next
  // day's hour 0; month 13 is January of the next year; and 1000 ms on top of 58 s makes 59 s.
  const Case cases[] = {
      {1950, 4, 0, 0, 0, 0, 0, QDateTime(QDate(1950, 3, 31), QTime(0, 0))},
      {1953, 2, 34, 0, 0, 0, 0, QDateTime(QDate(1953, 3, 6), QTime(0, 0))},
      {2015, 1, 1, 24, 59, 0, 0, QDateTime(QDate(2015, 1, 2), QTime(0, 59))},
      {2015, 13, 1, 0, 0, 0, 0, QDateTime(QDate(2016, 1, 1), QTime(0, 0))},
      {2015, 1, 1, 1, 1, 58, 1000, QDateTime(QDate(2015, 1, 1), QTime(1, 1, 59))},
      {2015, 1, 1, 10, 60, 0, 0, QDateTime(QDate(2015, 1, 1), QTime(11, 0))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(localDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.msec), c.expected)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
}

TEST(ChartFeatureSamples, PointColoursFollowTheBandsAsWritten) {
  struct Case {
    double y;
    std::optional<QRgb> color;
  };
  // Values that sit on a band's edge, such as 4.5, 9.5 or 16.5, belong to no band and have no
  // colour, and neither does 30. The points at 15.5 and 17 share a colour although 16.5 between
  // them has none.
  const Case cases[] = {{15.5, 0xFFB65700},   {5.5, 0xFFF7CB5A},    {17, 0xFFB65700},     {15, 0xFFE48516},
                        {4.3, 0xFFFCEEA0},    {17.8, 0xFFAD4210},   {4.5, std::nullopt},  {9.5, std::nullopt},
                        {12.5, std::nullopt}, {13.5, std::nullopt}, {16.5, std::nullopt}, {17.5, std::nullopt},
                        {18.5, std::nullopt}, {30, std::nullopt}};
  for (const Case& c : cases) {
    const std::optional<QColor> got = point_color_mapper_sample::getPointColor(c.y);
    // Stops here when one side has a colour and the other has none, so the dereference below is
    // reached only with both present.
    ASSERT_EQ(got.has_value(), c.color.has_value()) << c.y;
    if (got) {
      EXPECT_EQ(got->rgba(), *c.color) << c.y;
    }
  }
}

TEST(ChartFeatureSamples, IndicatorDataIsFiftyTwoMondaysOfPrices) {
  std::vector<ChartSampleData> first = getChartData();
  const std::vector<ChartSampleData> second = getChartData();
  ASSERT_EQ(first.size(), 52u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const QDateTime at = first[i].x.toDateTime().toQDateTime();
    // One record a week, from Monday 4 January 2016 to index 51, which is 357 days later, on 26
    // December.
    EXPECT_EQ(at.date(), QDate(2016, 1, 4).addDays(7 * qint64(i)));
    EXPECT_EQ(at.time(), QTime(0, 0));
    // Low and high may equal the open or the close: in record 35 the low and the close are both
    // 103.13.
    EXPECT_LE(first[i].low->toDouble(), qMin(first[i].open->toDouble(), first[i].close->toDouble()));
    EXPECT_GE(first[i].high->toDouble(), qMax(first[i].open->toDouble(), first[i].close->toDouble()));
    EXPECT_FALSE(first[i].y.has_value());
  }
  EXPECT_DOUBLE_EQ(first[35].close->toDouble(), 103.13);
  EXPECT_DOUBLE_EQ(first[35].low->toDouble(), 103.13);
  EXPECT_EQ(first[36].volume->toDouble(), 388543710);
  // Changes the first result only. If the two calls shared their records, the change would show in
  // the second.
  first[0].open = 1;
  EXPECT_DOUBLE_EQ(second[0].open->toDouble(), 102.61) << "each call makes new records";
}

TEST(ChartFeatureSamples, SeasonBandsCoverTheMonthsWithoutAGap) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("plot_band"));
  ASSERT_TRUE(view);
  const chart::CartesianChart c = shownChart(*view);
  const auto& bands = c.primaryXAxis.plotBands;
  std::vector<std::pair<double, double>> shown;
  // Hidden bands are left out, as they would break the chain of ranges checked below.
  for (const chart::PlotBand& b : bands)
    if (b.isVisible) shown.emplace_back(*b.start, *b.end);
  // Sorted by start, so each band can be compared with the one before it whatever order the sample
  // lists them in.
  std::sort(shown.begin(), shown.end());
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown.front().first, -0.5);
  EXPECT_EQ(shown.back().second, 10.5);
  // The edges must be exactly equal: a larger start would leave a gap, and a smaller one an
  // overlap.
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i].first, shown[i - 1].second);
  // Drawn: every column of a row high in the plot shows one of the season colours.
  chart::CartesianChart plain = c;
  // Without the series nothing stands in front of the bands in the scanned row.
  plain.series.clear();
  const QImage image = chart::renderToImage(plain, QSize(800, 600), 1, Qt::white);
  // Four colours serve the five visible bands, so a column may match any of them.
  const QList<QColor> seasons{QColor(0x65C7D1), QColor(0xFED502), QColor(0x8CC63E), QColor(0xD97001)};
  int covered = 0;
  for (int x = 100; x < 700; ++x) {
    const QColor p = image.pixelColor(x, 150);
    covered += std::any_of(seasons.begin(), seasons.end(), [&](const QColor& s) { return near(p, s, 10); });
  }
  // The scan covers 600 columns and at least 596 must match, which leaves at most four for things
  // such as a thin line drawn across the bands.
  EXPECT_GT(covered, 595);
}

TEST(ChartFeatureSamples, CrossingAxesMeetAtThePlotsCentre) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("axis_crossing"));
  ASSERT_TRUE(view);
  chart::CartesianChart c = shownChart(*view);
  // With the series gone and both axis lines painted red, red in the image can be taken for an
  // axis.
  c.series.clear();
  c.primaryXAxis.axisLine.color = c.primaryYAxis.axisLine.color = QColor(Qt::red);
  c.primaryXAxis.axisLine.width = c.primaryYAxis.axisLine.width = 3;
  const QImage image = chart::renderToImage(c, QSize(600, 600), 1, Qt::white);
  // Find the red rows and columns: one each, through the middle of the image's plot.
  int row = -1, column = -1;
  // A row counts only if it is red at x 150 and at x 450, on either side of the middle. The
  // vertical axis can't pass this test by itself, as it crosses a row in one place. The columns
  // are tested the same way below.
  for (int y = 0; y < 600 && row < 0; ++y)
    if (near(image.pixelColor(150, y), Qt::red, 60) && near(image.pixelColor(450, y), Qt::red, 60)) row = y;
  for (int x = 0; x < 600 && column < 0; ++x)
    if (near(image.pixelColor(x, 150), Qt::red, 60) && near(image.pixelColor(x, 450), Qt::red, 60)) column = x;
  // Labels take room on some sides of the plot, so its centre may lie up to 25 pixels from the
  // image's. If no line is found the value stays -1, which fails here too.
  EXPECT_NEAR(row, 300, 25);
  EXPECT_NEAR(column, 300, 25);
}

TEST(ChartFeatureSamples, InversedAxesPut2010AtTheLeft) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("inversed_numeric_axis"));
  ASSERT_TRUE(view);
  chart::CartesianChart c = shownChart(*view);
  QList<double> order;
  // Captures a local list by reference; the callback is cleared again before the second rendering.
  c.primaryXAxis.onLabelRender = [&](chart::AxisLabelArgs& a) { order << a.value; };
  Driven d(c);
  (void)d.view.toImage();
  // Shows that the axis really drew labels through the callback; their order is not checked.
  ASSERT_FALSE(order.isEmpty());
  EXPECT_TRUE(c.primaryXAxis.inversed && c.primaryYAxis.inversed);
  // The last point (2010) lies left of the first (2000): its marker in the series colour.
  c.series[0].color = QColor(Qt::red);
  c.series[0].marker.color = QColor(Qt::red);
  c.primaryXAxis.onLabelRender = nullptr;
  const QImage image = chart::renderToImage(c, QSize(800, 600), 1, Qt::white);
  int leftmost = -1;
  // Goes through the columns from the left and stops at the first one with a red pixel. Within
  // that column y runs downwards, so the height checked is that of the topmost red pixel, here the
  // top of the marker.
  for (int x = 0; x < 800 && leftmost < 0; ++x)
    for (int y = 0; y < 600; ++y)
      if (near(image.pixelColor(x, y), Qt::red, 40)) {
        leftmost = x;
        // Near the bottom: the largest value on a downward-growing axis.
        EXPECT_GT(y, 300);
        break;
      }
  EXPECT_GT(leftmost, 0);
  // Within the left quarter of the 800 pixels; on an axis that is not inversed the last point
  // would be at the right.
  EXPECT_LT(leftmost, 200);
}

TEST(ChartFeatureSamples, OneGradientColourAtOneHeightInEveryColumn) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("gradient_comparison"));
  ASSERT_TRUE(view);
  const chart::CartesianChart c = shownChart(*view);
  const QImage image = chart::renderToImage(c, QSize(800, 600), 1, Qt::white);
  // January (4.3) and July (17.8): the first and seventh runs of colour along a row near the base.
  const int base = 540;
  std::vector<int> middles;
  bool inside = false;
  int from = 0;
  // Finds the columns as runs of saturated colour along one row and keeps the middle of each. A
  // run that starts at x 100 and ends before x 140 gives 120. A run is stored when the first pixel
  // after it is met, so one that touched the right edge would be missed.
  for (int x = 0; x < 800; ++x) {
    const bool ink = image.pixelColor(x, base).saturation() > 60;
    if (ink && !inside) from = x;
    if (!ink && inside) middles.push_back((from + x) / 2);
    inside = ink;
  }
  // Twelve runs, one for each month; with any other number the indexes 0 and 6 would not be
  // January and July.
  ASSERT_EQ(middles.size(), 12u);
  int compared = 0;
  // Climbs from the base in steps of 15 pixels until January, the shorter column, comes to its
  // end. At one height both must show the same colour, which holds when the gradient spans a range
  // common to all columns. If it were stretched over each column by itself, January would be
  // further along it than July.
  for (int y = base; y > 300; y -= 15) {
    const QColor jan = image.pixelColor(middles[0], y), jul = image.pixelColor(middles[6], y);
    if (jan.saturation() < 60) break;
    EXPECT_TRUE(near(jan, jul, 6)) << y;
    ++compared;
  }
  // Guards against a loop that ends at once: at least three heights must have been compared.
  EXPECT_GT(compared, 2);
}

TEST(ChartFeatureSamples, TemplateColumnsTakeTheirPositionsColours) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("datalabel_template"));
  ASSERT_TRUE(view);
  chart::CartesianChart c = shownChart(*view);
  // The labels are switched off so that they can't cover the columns or be taken for them.
  c.series[0].dataLabel.visible = false;
  const QImage image = chart::renderToImage(c, QSize(800, 600), 1, Qt::white);
  // Each column's middle, a little above the axis: the fifth is 0xFF3C5C9C, not its record's colour.
  std::vector<int> middles;
  bool inside = false;
  int from = 0;
  const int row = 520;
  for (int x = 0; x < 800; ++x) {
    // White has no saturation, so the threshold keeps out the background as well as grey lines and
    // text.
    const bool ink = image.pixelColor(x, row) != Qt::white && image.pixelColor(x, row).saturation() > 60;
    if (ink && !inside) from = x;
    if (!ink && inside) middles.push_back((from + x) / 2);
    inside = ink;
  }
  // Five runs for five columns; the indexes below depend on it.
  ASSERT_EQ(middles.size(), 5u);
  EXPECT_TRUE(near(image.pixelColor(middles[0], row), QColor(0xC02127)));
  EXPECT_TRUE(near(image.pixelColor(middles[4], row), QColor(0x3C5C9C)));
  // The third shows the series gradient: its top in the first stop, lower down the later ones.
  int top = -1;
  // Walks down the middle of the third column to its first coloured pixel, which is its top edge.
  for (int y = 0; y < 600 && top < 0; ++y)
    if (image.pixelColor(middles[2], y) != Qt::white && image.pixelColor(middles[2], y).saturation() > 60) top = y;
  ASSERT_GT(top, 0);
  // Two pixels below the edge, past the row where antialiasing blends the column with the
  // background.
  EXPECT_TRUE(near(image.pixelColor(middles[2], top + 2), QColor(0x5D50CA), 40));
  // Without this check, a column filled with the first stop alone would pass.
  EXPECT_FALSE(near(image.pixelColor(middles[2], row), QColor(0x5D50CA), 60));
}

TEST(ChartFeatureSamples, HorizontalGradientMarkersHaveTheirOwnColours) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("horizantal_gradient"));
  ASSERT_TRUE(view);
  const chart::CartesianChart c = shownChart(*view);
  const QImage image = chart::renderToImage(c, QSize(800, 600), 1, Qt::white);
  // The eighth point (index 7) is the rightmost: scan the right part for its fill colour.
  int found = 0, white = 0;
  // Only the right quarter of the image is searched, where the last point lies. The small
  // tolerance of 12 keeps out other shades of the gradient.
  for (int y = 0; y < 600; ++y)
    for (int x = 600; x < 800; ++x) {
      const QColor p = image.pixelColor(x, y);
      found += near(p, QColor(0xDEBB61), 12);
    }
  EXPECT_GT(found, 10) << "the marker's fill";
  // Its border is white: just outside the fill's extent, along its row, past the one pixel that
  // blends the two, the pixels are white.
  for (int y = 0; y < 600; ++y)
    for (int x = 600; x < 798; ++x)
      if (near(image.pixelColor(x, y), QColor(0xDEBB61), 12) &&
          (image.pixelColor(x + 1, y) == Qt::white || image.pixelColor(x + 2, y) == Qt::white))
        ++white;
  // One place where the fill meets white is enough. The scan above ends at x 797 because it looks
  // two pixels ahead, and 799 is the last column.
  EXPECT_GT(white, 0);
}

TEST(ChartFeatureSamples, ColumnsFinishAt2000MsAndTheLineAt4500) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("series_animation"));
  ASSERT_TRUE(view);
  const chart::CartesianChart c = shownChart(*view);
  ASSERT_EQ(c.series.size(), 2u);
  EXPECT_EQ(c.series[0].animationDuration, 2000);
  EXPECT_EQ(c.series[1].animationDuration, 4500);
  EXPECT_EQ(c.series[0].animationDelay, 0);
  EXPECT_EQ(c.series[1].animationDelay, 0);
  // A fresh view on a manual clock, so the animation begins at 0 and each image is taken at an
  // exact moment.
  Driven d(c);
  const QImage start = d.view.grab().toImage();
  d.clock->advance(2000);
  const QImage columnsDone = d.view.grab().toImage();
  // Brings the clock from 2000 to 4500 ms, the end of the line's animation. The next step goes on
  // to 5500 to show that the picture has settled.
  d.clock->advance(2500);
  const QImage lineDone = d.view.grab().toImage();
  d.clock->advance(1000);
  // Were the first two images equal, the columns would not have been animated at all.
  EXPECT_NE(start, columnsDone);
  EXPECT_NE(columnsDone, lineDone) << "the line still draws out after the columns";
  EXPECT_EQ(lineDone, d.view.grab().toImage()) << "nothing moves after 4500 ms";
}

TEST(ChartFeatureSamples, AxisAnimationStepsTheRangeAndStopsAfterDispose) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("axis_animation"));
  ASSERT_TRUE(view);
  SampleViewState& state = view->state();
  const auto timers = state.findChildren<SampleTimer*>();
  ASSERT_EQ(timers.size(), 1);
  SampleTimer& timer = *timers.front();
  EXPECT_TRUE(timer.isPending());
  EXPECT_TRUE(shownChart(*view).enableAxisAnimation);
  // Gives the smallest and largest x of the first series and checks on the way that each y lies
  // within 10 to 94. The chart is fetched anew at each call, since a timer tick changes it.
  const auto xRange = [&] {
    const chart::CartesianChart c = shownChart(*view);
    // Starting values that any real point replaces. An empty series would return them as they are
    // and so match none of the expected ranges.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < c.series[0].data.size(); ++i) {
      const double x = std::get<double>(c.series[0].data.x(i));
      lo = qMin(lo, x), hi = qMax(hi, x);
      const double y = *c.series[0].data.y(i);
      EXPECT_GE(y, 10);
      EXPECT_LE(y, 94);
    }
    return std::pair(lo, hi);
  };
  // A window 12 wide that moves on by 2 with each tick; after 12 to 24 the next tick takes it back
  // to 4 to 16.
  const std::pair<double, double> expected[] = {{4, 16}, {6, 18}, {8, 20}, {10, 22}, {12, 24}, {4, 16}};
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  const auto clock = std::make_shared<chart::ManualClock>();
  // From here on the view's time stands still unless the test moves it. With a running clock the
  // range could already have moved between the tick and the check that it has not.
  chartView->setClock(clock);
  for (const auto& range : expected) {
    const auto before = chartView->shownAxisRange(true);
    timer.fire();
    // The data takes its new range at once, while the range shown by the axis follows only as the
    // clock advances.
    EXPECT_EQ(xRange(), range);
    EXPECT_EQ(chartView->shownAxisRange(true), before) << "the new range is reached over time";
    // Far enough for the shown range to have left its old value; the check does not ask where it
    // has arrived.
    clock->advance(5000);
    EXPECT_NE(chartView->shownAxisRange(true), before);
  }
  state.dispose();
  EXPECT_FALSE(timer.isPending());
  // After the state is disposed, the chart still in the view has no points left to read.
  EXPECT_EQ(shownChart(*view).series[0].data.size(), 0);
}

TEST(ChartFeatureSamples, PieAnnotationStaysOnLumestAndEightyFiveAfterAResize) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("chart_with_annotation"));
  ASSERT_TRUE(view);
  const chart::CartesianChart c = shownChart(*view);
  ASSERT_EQ(c.annotations.size(), 1u);
  EXPECT_EQ(std::get<QString>(c.annotations[0].xValue), QStringLiteral("Lumest"));
  EXPECT_EQ(c.annotations[0].y, 85);
  // Two sizes with different proportions, so an annotation placed by fixed pixels would miss its
  // column in at least one of them.
  for (QSize size : {QSize(600, 500), QSize(900, 700)}) {
    chart::CartesianChart probe = c;
    QRectF placed;
    // The sample's paint function is kept and called from the new one, so the picture stays the
    // same while the rectangle it was given is recorded. That rectangle is set only once the chart
    // has been rendered.
    const auto paint = probe.annotations[0].paint;
    probe.annotations[0].paint = [&](QPainter& p, const QRectF& r) {
      placed = r;
      paint(p, r);
    };
    const QImage image = chart::renderToImage(probe, size, 1, Qt::white);
    // The third column's colour, 0xFF593B54, lies straight below the pie's centre.
    int below = -1;
    // Starts just under the annotation's box, because the pie has a slice of the same colour as
    // the column and would give a false match. Finding the colour straight below shows that the
    // pie is centred over the third column.
    for (int y = int(placed.bottom()) + 1; y < size.height() && below < 0; ++y)
      if (near(image.pixelColor(int(placed.center().x()), y), QColor(0x593B54), 20)) below = y;
    EXPECT_GT(below, 0) << size.width();
    // The box keeps its 100 by 100 pixels in both sizes; only its place follows the plot.
    EXPECT_EQ(placed.size(), QSizeF(100, 100));
  }
}

// The pie's labels are white text that must not move: each stays on its own slice, white, in
// light and dark and at a small size, and no white box stands beside the pie.
TEST(ChartFeatureSamples, PieAnnotationLabelsStayWhiteOnTheirOwnSlices) {
  struct Slice {
    double value;
    QColor color;
  };
  const Slice slices[] = {
      {90, QColor(0x003F5C)}, {60, QColor(0xF27507)}, {51, QColor(0x593B54)}, {50, QColor(0xD94350)}};
  // The sum of the four values, 90 + 60 + 51 + 50, by which each is turned into its share of the
  // circle.
  const double total = 251;
  for (const QSize size : {QSize(800, 600), QSize(420, 320)}) {
    const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("chart_with_annotation"), 2, size);
    ASSERT_TRUE(view);
    chart::CartesianChart c = shownChart(*view);
    ASSERT_EQ(c.annotations.size(), 1u);
    QRectF box;
    const auto paint = c.annotations[0].paint;
    // Records where the pie is painted and then paints it as before. The box is filled in during
    // each rendering, so the centre can be read only after renderToImage.
    c.annotations[0].paint = [&](QPainter& p, const QRectF& r) {
      box = r;
      paint(p, r);
    };
    // On the dark page a white area behind or beside the pie would stand out; on the white page it
    // could not be seen.
    for (const QColor& page : {QColor(Qt::white), QColor(0x20, 0x20, 0x20)}) {
      const QImage image = chart::renderToImage(c, size, 1, page);
      const std::string what = std::to_string(size.width()) + " on " + page.name().toStdString();
      const QPointF centre = box.center();
      // Clockwise from the top; the pie's rim found along the first slice, just past the top.
      const auto angleOf = [&](QPointF at) {
        // Image y grows downwards, so atan2(x, -y) makes 0 the top and turns clockwise: a point to
        // the right gives 90, one below 180, and one to the left -90, which the added 360 and fmod
        // turn into 270.
        const QPointF d = at - centre;
        return std::fmod(std::atan2(d.x(), -d.y()) * 180 / M_PI + 360, 360);
      };
      double rim = 3;  // past the blend of the four slices at the centre
      // Steps outwards by half a pixel along a ray 0.05 radians, about 3 degrees, past the top,
      // until the colour is no longer the first slice's. That slice reaches from 0 to about 129
      // degrees, so the ray stays inside it. The limit of 60 ends the search in any case.
      while (rim < 60 && near(image.pixelColor((centre + QPointF(std::sin(0.05), -std::cos(0.05)) * rim).toPoint()),
                              slices[0].color))
        rim += 0.5;
      // A shorter ray means that the pie was not found or that something covers the slice, and the
      // counts below would then say nothing.
      ASSERT_GT(rim, 20) << what;
      // White text, blended at its edges with the slice: far lighter than any of the four.
      const auto white = [&](int x, int y) { return qGray(image.pixel(x, y)) >= 190; };
      int onSlice[4] = {0, 0, 0, 0}, besidePie = 0;
      for (int y = int(box.top()); y < int(box.bottom()); ++y)
        for (int x = int(box.left()); x < int(box.right()); ++x) {
          const QPointF at(x + 0.5, y + 0.5);
          const double r = QLineF(centre, at).length();
          // Two pixels on either side of the rim are left out of both counts, since there the
          // slice blends with the page. Points further out count as beside the pie; those further
          // in go on to the slices.
          if (r > rim + 2) besidePie += white(x, y);
          if (r > rim - 2) continue;
          // Inside a slice, a degree clear of its edges.
          double from = 0;
          // The slices follow each other clockwise from the top, each as wide as its share of 360
          // degrees. With these values they end at about 129, 215, 288 and 360.
          for (int k = 0; k < 4; ++k) {
            const double to = from + 360 * slices[k].value / total;
            const double a = angleOf(at);
            // The degree left out at each edge keeps pixels blended between two slices from
            // counting for either.
            if (a > from + 1 && a < to - 1) onSlice[k] += white(x, y);
            from = to;
          }
        }
      // A label that had slid onto a neighbouring slice would leave its own with too few white
      // pixels.
      for (int k = 0; k < 4; ++k) EXPECT_GT(onSlice[k], 10) << what << ": slice " << k << " holds its white label";
      // On the white page the background around the pie is itself white and would be counted, so
      // this holds only for the dark one.
      if (page != Qt::white) {
        EXPECT_EQ(besidePie, 0) << what << ": nothing white beside the pie";
      }
    }
  }
}
