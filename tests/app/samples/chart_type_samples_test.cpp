/*
 * Shows the cartesian chart samples in real widgets and checks them from outside, by pixels, label
 * texts and timer state. Most tests get a view from shownSample, find its ChartView child and then
 * read an image or the chart description from it. Where a test needs a hook or a different
 * setting, it edits a copy of the description and draws that, which leaves the sample's own chart
 * as it was. Time is stepped by hand, through the sample's timer or a manual clock, so no test
 * waits for an animation to run.
 */
#include <set>

#include <QApplication>
#include <QTest>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/common/sample_date.h"
#include "samples/chart/common/sample_timer.h"

namespace {

// The cartesian chart-type samples.
const char* const kChartTypeKeys[] = {"histogram_chart",
                                      "default_column_chart",
                                      "column_with_rounded_corners",
                                      "back_to_back_column",
                                      "column_with_track",
                                      "column_width_and_spacing",
                                      "customized_column_chart",
                                      "column_axis_crossing",
                                      "animation_column_chart",
                                      "default_area_chart",
                                      "area_with_emptypoints",
                                      "vertical_area_chart",
                                      "area_axis_crossing",
                                      "animation_area_chart",
                                      "range_area",
                                      "area_shader",
                                      "default_bar_chart",
                                      "bar_with_rounded_corners",
                                      "bar_width_and_spacing",
                                      "bar_with_track",
                                      "customized_bar_chart",
                                      "animation_bar_chart",
                                      "default_bubble_chart",
                                      "bubble_with_various_colors",
                                      "bubble_filled_with_gradient",
                                      "bubble_with_multiple_series",
                                      "animation_bubble_chart",
                                      "default_rangecolumn_chart",
                                      "vertical_rangecolumn_chart",
                                      "rangecolumn_with_track",
                                      "animation_rangecolumn_chart",
                                      "candle_chart",
                                      "hilo_chart",
                                      "hilo_open_close_chart",
                                      "box_whisker",
                                      "error_bar"};

// Pixels drawn in the middle of an image (the plot's part of it).
int inkInMiddle(const QImage& image) {
  // Covers the middle three fifths each way: in an 800 by 600 image, x from 160 to 639 and y from
  // 120 to 479. A pixel counts when its alpha is above zero, so a fully transparent background
  // adds nothing, and titles or axes near the edges are mostly left out.
  int n = 0;
  for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
    for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

}  // namespace

TEST(ChartTypeSamples, EachKeyShowsItsChartsDrawn) {
  std::set<QString> keys;
  for (const char* key : kChartTypeKeys) {
    // The set drops repeats, so the size check at the end fails if a key stands in the table
    // twice.
    keys.insert(QLatin1String(key));
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(key));
    ASSERT_TRUE(view) << key;
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr) << key;
    const auto charts = view->findChildren<chart::ChartView*>();
    ASSERT_FALSE(charts.isEmpty()) << key;
    // A sample may hold several charts, and one blank chart among them is enough to fail.
    for (chart::ChartView* c : charts) EXPECT_GT(inkInMiddle(c->toImage()), 2000) << key;
  }
  EXPECT_EQ(keys.size(), std::size(kChartTypeKeys));
}

// The timer is a child of the view's state, so findChildren on the state counts how many the
// builds have made. The same timer object is then followed through a rebuild, a manual step and
// the disposal.
TEST(ChartTypeSamples, TwoBuildsLeaveOnePendingTimerThatCleanUpStops) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("animation_column_chart"));
  ASSERT_TRUE(view);
  SampleViewState& state = view->state();
  const auto timers = state.findChildren<SampleTimer*>();
  ASSERT_EQ(timers.size(), 1);
  SampleTimer& timer = *timers.front();
  EXPECT_TRUE(timer.isPending());
  view->rebuild();
  // Still one: a second build has to reuse the timer, since two of them would step the points
  // twice per interval.
  EXPECT_EQ(state.findChildren<SampleTimer*>().size(), 1);
  EXPECT_TRUE(timer.isPending());
  // The 500 ms of slack covers the time between the rebuild and this reading.
  EXPECT_GT(timer.remainingMs(), SampleTimer::kIntervalMs - 500) << "the second build restarted the wait";
  // Stepping the timer draws new points and waits again.
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  const QImage before = chartView->toImage();
  // Runs the step at once instead of waiting for the interval; the images before and after differ
  // only if new points were drawn.
  timer.fire();
  EXPECT_TRUE(timer.isPending());
  EXPECT_NE(chartView->toImage(), before);
  state.dispose();
  // The timer is read after dispose, so dispose has to stop it and leave the object alive.
  EXPECT_FALSE(timer.isPending());
}

TEST(ChartTypeSamples, LocalDatesCarryMonthsAndDays) {
  struct Case {
    int year, month, day;
    QDate expected;
  };
  // Months count from 1 and carry into the year, then days count on from the first of that month.
  // For 2000, 101, 99: month 101 is 100 months after January 2000, which is May 2008; 98 days
  // after 1 May pass the 31 of May, the 30 of June and the 31 of July, and end on 7 August.
  const Case cases[] = {
      {2000, 2, 0, QDate(2000, 1, 31)},  // day 0: the last day of the month before
      {2000, 12, 10, QDate(2000, 12, 10)}, {2000, 13, 11, QDate(2001, 1, 11)},  // month 13: January of the next year
      {2000, 101, 99, QDate(2008, 8, 7)},                                       // the range area's last point
      {2000, 0, 1, QDate(1999, 12, 1)},                                         // month 0: December of the year before
      {2001, 2, 30, QDate(2001, 3, 2)},                                         // days past the month's end roll over
      {2000, -1, 1, QDate(1999, 11, 1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(localDate(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

TEST(ChartTypeSamples, HistogramColumnsCountTheScoresInTwenties) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("histogram_chart"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  // A copy, so the callback set below stays out of the sample's own chart.
  chart::CartesianChart c = std::get<chart::CartesianChart>(chartView->chart());
  QStringList labels;
  // Rendering calls this for the data labels, which puts their texts in the list in drawing order.
  // The list is captured by reference and has to outlive the render call.
  c.onDataLabelRender = [&](chart::DataLabelArgs& args) { labels << args.text; };
  (void)chart::renderToImage(c, QSize(800, 540));
  // The five counts add up to 100, so a score lost or counted in two columns changes the list.
  EXPECT_EQ(labels, (QStringList{"10", "19", "41", "19", "11"}));
}

TEST(ChartTypeSamples, FinancialSamplesShowTheirTrackballOnATap) {
  for (const char* key : {"candle_chart", "hilo_open_close_chart"}) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(key));
    ASSERT_TRUE(view) << key;
    auto* chartView = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chartView) << key;
    // The tap goes to the centre of the widget, which has to lie within the plot for the trackball
    // to answer.
    QTest::mouseClick(chartView, Qt::LeftButton, {}, chartView->rect().center());
    const QStringList texts = chartView->trackballTexts();
    // One text is expected for the one series; the size check also guards the front() below.
    ASSERT_EQ(texts.size(), 1) << key;
    EXPECT_TRUE(texts.front().contains(QLatin1String("Close : "))) << texts.front().toStdString();
  }
}

TEST(ChartTypeSamples, CustomizedBarsCarryThePatternOnceItHasArrived) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("customized_bar_chart"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  const QImage image = chartView->toImage().convertToFormat(QImage::Format_ARGB32);
  // The bars' blue and the pattern's lighter stripes over it.
  int blue = 0, stripes = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(image.pixel(x, y));
      // Skips see-through pixels, such as soft edges, whose colour says little about bar or
      // pattern.
      if (c.alpha() < 250) continue;
      // The three channel differences from 4B87B9 are added, so a pixel may be off by 19 in all.
      // The comparison yields 0 or 1, which is what gets counted.
      blue += std::abs(c.red() - 0x4B) + std::abs(c.green() - 0x87) + std::abs(c.blue() - 0xB9) < 20;
      // Lighter than the bar but not white: the plain bar has blue 185, below the limit of 200,
      // and white has red 255, above the limit of 232.
      stripes += c.blue() > 0xC8 && c.red() > 0x9A && c.red() < 0xE8;
    }
  EXPECT_GT(blue, 2000);
  EXPECT_GT(stripes, 500);
}

// The customized column sample's painter on a view of its own, whose clock the test drives.
TEST(ChartTypeSamples, CustomColumnsRiseIntoPlaceAsPointedColumns) {
  const std::unique_ptr<SampleView> sample = shownSample(QStringLiteral("customized_column_chart"));
  ASSERT_TRUE(sample);
  auto* shown = sample->findChild<chart::ChartView*>();
  ASSERT_TRUE(shown);
  // The sample's description is copied with its painter, so the label can be hidden here without
  // changing the shown sample.
  chart::CartesianChart c = std::get<chart::CartesianChart>(shown->chart());
  // Label text drawn over a column would break up the colour the scans below look for.
  c.series[0].dataLabel.visible = false;
  chart::ChartView view;
  const auto clock = std::make_shared<chart::ManualClock>();
  // The clock is set before the chart, so the animation is timed by it from its first frame.
  view.setClock(clock);
  view.resize(800, 600);
  view.setChart(c);
  // The first column ("HP Inc", 12.54 of a 0 to 14 axis) in #355C7D: find its extent once drawn.
  clock->advance(c.series[0].animationDuration);
  const QImage drawn = view.grab().toImage();
  const QColor first(0x355C7D);
  // Within 30 of the column's colour, summed over the three channels, which allows for blending at
  // the edges.
  const auto isFirst = [&](const QImage& image, int x, int y) {
    const QColor p = image.pixelColor(x, y);
    return std::abs(p.red() - first.red()) + std::abs(p.green() - first.green()) + std::abs(p.blue() - first.blue()) <
           30;
  };
  int left = -1, right = -1, apex = -1;
  // A row low in the 600 pixel view, where the first column has its full width; only the left half
  // is searched.
  const int row = 500;
  for (int x = 0; x < 400; ++x) {
    if (!isFirst(drawn, x, row)) continue;
    if (left < 0) left = x;
    right = x;
  }
  // Also fails when nothing matched, since both ends are then -1 and the difference is 0.
  ASSERT_GT(right - left, 40);
  const int centre = (left + right) / 2;
  // Goes down the middle of the column and stops at the first match, which is its tip.
  for (int y = 0; y < 600 && apex < 0; ++y)
    if (isFirst(drawn, centre, y)) apex = y;
  ASSERT_GT(apex, 0);
  // Pointed: 20 pixels below the apex the column is full width, at the apex only its middle.
  EXPECT_TRUE(isFirst(drawn, left + 2, apex + 22));
  // The same x, 2 pixels inside the left edge, is filled at apex + 22 but not at apex + 2, so the
  // top narrows to a point.
  EXPECT_FALSE(isFirst(drawn, left + 2, apex + 2));

  // A second view of the same chart with a clock that is not advanced, so its picture is the
  // animation's first frame.
  chart::ChartView start;
  start.setClock(std::make_shared<chart::ManualClock>());
  start.resize(800, 600);
  start.setChart(c);
  const QImage atZero = start.grab().toImage();
  // This spot was inside the finished column, so finding it empty shows that the column has yet to
  // rise.
  EXPECT_FALSE(isFirst(atZero, centre, row)) << "at factor 0 the column lies a column's height below its place";
}
