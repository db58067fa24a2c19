/*
 * Shows the line, scatter, spline, stacked, step and waterfall samples in real widgets and checks
 * what they paint and how they react. Most tests get a view from shownSample, find the ChartView
 * inside it, and then read its chart description, its rendered pixels or its tooltip and trackball
 * texts. Colour checks count pixels within a tolerance, because antialiasing blends edges, and so
 * use thresholds in place of exact totals. Two tests also dispose the sample's state while the
 * view is still alive, to see that timers stop and kept lists are emptied. The dash test needs no
 * view and calls the path function directly.
 */
#include <set>

#include <QApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTest>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/cartesian_charts/chart_types/line/customized_line_chart.h"
#include "samples/chart/cartesian_charts/chart_types/spline/customized_spline_chart.h"
#include "samples/chart/common/sample_timer.h"

namespace {

// The line, scatter, spline, stacked, step and waterfall samples.
const char* const kCartesianTypeKeys[] = {"default_line_chart",
                                          "line_with_dashes",
                                          "line_shader",
                                          "multi_colored_line",
                                          "customized_line_chart",
                                          "animation_line_chart",
                                          "default_scatter_chart",
                                          "scatter_with_various_shapes",
                                          "animation_scatter_chart",
                                          "default_spline_chart",
                                          "spline_with_dashes",
                                          "spline_types",
                                          "vertical_spline_chart",
                                          "customized_spline_chart",
                                          "animation_spline_chart",
                                          "spline_area",
                                          "spline_range_area",
                                          "stacked_area_chart",
                                          "stacked_bar_chart",
                                          "stacked_column_chart",
                                          "stacked_line_chart",
                                          "stacked_area_100_chart",
                                          "stacked_bar_100_chart",
                                          "stacked_column_100_chart",
                                          "stacked_line_100_chart",
                                          "step_area",
                                          "default_stepline_chart",
                                          "stepline_with_dashes",
                                          "vertical_stepline_chart",
                                          "animation_stepline_chart",
                                          "water_fall",
                                          "vertical_water_fall"};

// Counts the painted pixels in the middle three fifths of the image each way, which leaves out
// most of what stands at the borders, such as titles and axis labels. For an image 500 wide, x
// runs from 100 to 399. A pixel counts when its alpha is above zero, so the result means something
// only for an image with a transparent background.
int inkInPlot(const QImage& image) {
  int n = 0;
  for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
    for (int x = image.width() / 5; x < image.width() * 4 / 5; ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

// Adds up the differences of the three channels, so the tolerance is for all of them together:
// 00A8B5 against a pixel 10 higher in each channel gives 30, which passes at the default 40 but
// not at 10. The pixel must also be nearly opaque, which keeps out faint edge pixels over a
// transparent background.
bool close(const QColor& a, QRgb b, int tolerance = 40) {
  return std::abs(a.red() - qRed(b)) + std::abs(a.green() - qGreen(b)) + std::abs(a.blue() - qBlue(b)) <= tolerance &&
         qAlpha(b) > 200;
}

// Qt's warnings while a piece of code runs, less the offscreen platform's own notes.
QStringList* gWarnings = nullptr;
// Qt takes a plain function pointer as its message handler, so the list to fill can't be captured
// and is reached through the global pointer. While that pointer is null, messages are dropped.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (gWarnings && type >= QtWarningMsg && !text.contains(QLatin1String("propagateSizeHints"))) *gWarnings << text;
}

}  // namespace

TEST(CartesianTypeSamples, EachKeyDrawsItsChartsWithoutWarnings) {
  std::set<QString> keys;
  for (const char* key : kCartesianTypeKeys) {
    keys.insert(QLatin1String(key));
    QStringList warnings;
    gWarnings = &warnings;
    // The handler is in place only while the sample is built and shown. Both it and the pointer
    // are put back before the first ASSERT, which leaves the test on failure and would otherwise
    // keep a pointer to a dead local list.
    const QtMessageHandler before = qInstallMessageHandler(keepWarnings);
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(key));
    qInstallMessageHandler(before);
    gWarnings = nullptr;
    ASSERT_TRUE(view) << key;
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr) << key;
    EXPECT_TRUE(warnings.isEmpty()) << key << ": " << warnings.join("; ").toStdString();
    const auto charts = view->findChildren<chart::ChartView*>();
    ASSERT_FALSE(charts.isEmpty()) << key;
    for (chart::ChartView* c : charts) EXPECT_GT(inkInPlot(c->toImage()), 1500) << key;
  }
  // A key listed twice would make the set smaller than the array.
  EXPECT_EQ(keys.size(), std::size(kCartesianTypeKeys));
}

TEST(CartesianTypeSamples, AnimatedStepLineEndsLevelOnEveryBuild) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("animation_stepline_chart"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  SampleTimer* timer = view->state().findChild<SampleTimer*>();
  ASSERT_TRUE(timer);
  // Even passes end with a rebuild and odd ones with a timer tick, so both ways of making new data
  // are checked. The values are tested against a range, and twenty passes give a wrong end point
  // many chances to show.
  for (int build = 0; build < 20; ++build) {
    const auto& c = std::get<chart::CartesianChart>(chartView->chart());
    const chart::PointData& d = c.series.front().data;
    ASSERT_EQ(d.size(), 11);
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(std::get<double>(d.x(i)), i);
      EXPECT_GE(*d.y(i), 5);
      EXPECT_LE(*d.y(i), 94);
    }
    // Points 9 and 10 share one value, so the last step has a flat tread to end on.
    EXPECT_EQ(*d.y(9), *d.y(10)) << "build " << build;
    if (build % 2) timer->fire();
    else view->rebuild();
  }
  // Disposing the state must stop the timer, or it could fire into a state that has given up its
  // data.
  view->state().dispose();
  EXPECT_FALSE(timer->isPending());
}

TEST(CartesianTypeSamples, DashPathCutsContoursByTheRepeatingPattern) {
  struct Case {
    QList<qreal> dashes;
    qreal length;
    std::vector<std::pair<qreal, qreal>> expected;
  };
  // Each case lists the start and end of the dashes expected along the line. For {4, 2, 8} the
  // roles run dash 4, gap 2, dash 8, then gap 4, dash 2, gap 8, a full cycle of 28. That gives 0
  // to 4, 6 to 14 and 18 to 20, then 28 to 32, and a last dash from 34 that is cut at the line's
  // end, 40.
  const Case cases[] = {
      {{10, 5}, 32, {{0, 10}, {15, 25}, {30, 32}}},
      {{6}, 40, {{0, 6}, {12, 18}, {24, 30}, {36, 40}}},  // odd length: the roles swap on the second pass
      {{4, 2, 8}, 40, {{0, 4}, {6, 14}, {18, 20}, {28, 32}, {34, 40}}},
      {{10, 0}, 32, {{0, 10}, {10, 20}, {20, 30}, {30, 32}}},  // a zero gap: solid
  };
  for (const Case& c : cases) {
    QPainterPath line(QPointF(0, 0));
    // A level line from the origin, so a point's x is also its distance along the path.
    line.lineTo(c.length, 0);
    const QList<QPolygonF> pieces = SplineCustomization::dashPath(line, c.dashes).toSubpathPolygons();
    // Each dash is a subpath of its own. With a zero gap the dashes touch but still count as
    // separate pieces.
    ASSERT_EQ(std::size_t(pieces.size()), c.expected.size()) << c.dashes.size();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(pieces[qsizetype(i)].first().x(), c.expected[i].first, 1e-9);
      EXPECT_NEAR(pieces[qsizetype(i)].last().x(), c.expected[i].second, 1e-9);
    }
  }
  // Each contour starts afresh with a full dash.
  QPainterPath two(QPointF(0, 0));
  two.lineTo(12, 0);
  two.moveTo(0, 10);
  two.lineTo(12, 10);
  const QList<QPolygonF> pieces = SplineCustomization::dashPath(two, {10, 5}).toSubpathPolygons();
  // Each contour is 12 long: a dash from 0 to 10, then a gap that would end at 15, so one piece
  // per contour. Had the pattern run on from the first contour, the second would open with the 3
  // left of that gap and its dash would start at x 3.
  ASSERT_EQ(pieces.size(), 2);
  EXPECT_EQ(pieces[1].first(), QPointF(0, 10));
  EXPECT_EQ(pieces[1].last(), QPointF(10, 10));
}

TEST(CartesianTypeSamples, CustomizedSplineIsTealAndSolidThenPinkAndDashed) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("customized_spline_chart"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  const QImage image = chartView->toImage().convertToFormat(QImage::Format_ARGB32);
  const QColor teal = QColor::fromRgba(0xFF00A8B5), pink = QColor::fromRgba(0xFFF67280);
  // Columns that hold the colour, and the gaps between the first and the last such column.
  const auto columns = [&](const QColor& colour) {
    // A column holds the colour as soon as one of its pixels matches; the inner loop then stops.
    std::vector<bool> has(std::size_t(image.width()), false);
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height() && !has[std::size_t(x)]; ++y)
        has[std::size_t(x)] = close(colour, image.pixel(x, y));
    int first = -1, last = -1, gaps = 0;
    for (int x = 0; x < image.width(); ++x)
      if (has[std::size_t(x)]) last = x, first = first < 0 ? x : first;
    // With no match at all, first stays -1 and this loop does not run, so the gap count is 0 as
    // for a solid line. The two ASSERT_GE checks on the first column therefore have to come before
    // the gap counts are trusted.
    for (int x = first; x >= 0 && x <= last; ++x) gaps += !has[std::size_t(x)];
    return std::make_tuple(first, last, gaps);
  };
  const auto [tealFrom, tealTo, tealGaps] = columns(teal);
  const auto [pinkFrom, pinkTo, pinkGaps] = columns(pink);
  ASSERT_GE(tealFrom, 0);
  ASSERT_GE(pinkFrom, 0);
  EXPECT_LT(tealFrom, pinkFrom) << "teal first, 2016 to 2020";
  EXPECT_GT(pinkTo, tealTo) << "pink last, 2020 to 2024";
  EXPECT_EQ(tealGaps, 0) << "solid";
  // Only columns between the first and last pink ones count as gaps, so more than ten of them
  // means real breaks in the line.
  EXPECT_GT(pinkGaps, 10) << "dashed";
}

TEST(CartesianTypeSamples, WaterfallTooltipsShowRunningTotalsAndATouchClosesTheOthers) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("water_fall"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  // Points 4 and 7 are sum bars and show the running total: 4.7 - 1.1 - 0.7 + 1.2 = 4.1, then 4.1
  // - 0.4 - 0.8 = 2.9.
  const std::pair<int, QString> cases[] = {{0, "Income : 4.7B"}, {4, "Balance : 4.1B"}, {7, "Net Profit : 2.9B"}};
  for (const auto& [point, text] : cases) {
    chartView->showTooltip(0, point);
    EXPECT_EQ(chartView->tooltipText(), text);
  }
  // The fixed label texts, each value over 1,000 with "B"; the axis in whole "B".
  chart::CartesianChart c = std::get<chart::CartesianChart>(chartView->chart());
  QStringList labels, axis;
  // The sample's own callback is kept and called first, so the text recorded is the one it has
  // written into the arguments. The wrapping is done on a copy of the chart and leaves the shown
  // view as it is.
  const auto render = c.onDataLabelRender;
  c.onDataLabelRender = [&](chart::DataLabelArgs& args) {
    render(args);
    labels << args.text;
  };
  const auto axisRender = c.primaryYAxis.onLabelRender;
  c.primaryYAxis.onLabelRender = [&](chart::AxisLabelArgs& args) {
    axisRender(args);
    axis << args.text;
  };
  (void)chart::renderToImage(c, QSize(800, 600));
  EXPECT_EQ(labels, (QStringList{"4.7B", "-1.1B", "-0.7B", "1.2B", "4.1B", "-0.4B", "-0.8B", "2.9B"}));
  EXPECT_TRUE(axis.contains("0B") && axis.contains("5B")) << axis.join(' ').toStdString();
  // Sum bars in their colour.
  const QImage image = chartView->toImage().convertToFormat(QImage::Format_ARGB32);
  // The small tolerance of 10 keeps out the other colours and blended edges; the area asked for is
  // that of whole bars, not of a thin line.
  int sums = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sums += close(QColor(0x4F81BC), image.pixel(x, y), 10);
  EXPECT_GT(sums, 2000);

  const std::unique_ptr<SampleView> row = shownSample(QStringLiteral("vertical_water_fall"));
  ASSERT_TRUE(row);
  const auto views = row->findChildren<chart::ChartView*>();
  ASSERT_EQ(views.size(), 3);
  // The first chart has 40 parts of the width to 30 for each of the others, a ratio of about 1.33,
  // with some room for rounding to whole pixels.
  EXPECT_NEAR(double(views[0]->width()) / views[1]->width(), 40.0 / 30, 0.05);
  EXPECT_EQ(views[1]->width(), views[2]->width());
  views[2]->showTooltip(0, 4);
  ASSERT_TRUE(views[2]->isTooltipShown());
  EXPECT_EQ(views[2]->tooltipText(), QStringLiteral("Balance : 43"));
  // The press alone must close the tooltip in the other chart, so the check comes before the
  // release. The release then ends the gesture, so that no button is left down.
  QTest::mousePress(views[0], Qt::LeftButton, {}, views[0]->rect().center());
  EXPECT_FALSE(views[2]->isTooltipShown());
  QTest::mouseRelease(views[0], Qt::LeftButton, {}, views[0]->rect().center());
}

TEST(CartesianTypeSamples, TrackballsAnswerATap) {
  struct Case {
    const char* key;
    QString pattern;
    int count;
  };
  // The patterns are anchored at both ends, so extra text fails them. The count is the number of
  // texts one tap brings up; the stacked sample gives one for each of its four series.
  const Case cases[] = {
      {"line_shader", "^\\d{4} : \\d+(\\.\\d+)?$", 1},  // header : label, from the callback
      {"multi_colored_line", "^\\d{4} : \\d+$", 1},
      {"stacked_line_chart", "^(Father|Mother|Son|Daughter)\\n\\w+ : \\d+$", 4},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(c.key));
    ASSERT_TRUE(view) << c.key;
    auto* chartView = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chartView) << c.key;
    QTest::mouseClick(chartView, Qt::LeftButton, {}, chartView->rect().center());
    const QStringList texts = chartView->trackballTexts();
    // Has to stop the case on a mismatch: with an empty list the pattern loop below would check
    // nothing.
    ASSERT_EQ(texts.size(), c.count) << c.key;
    for (const QString& t : texts)
      EXPECT_TRUE(QRegularExpression(c.pattern).match(t).hasMatch()) << c.key << ": " << t.toStdString();
    EXPECT_FALSE(chartView->isTooltipShown()) << c.key;
  }
}

TEST(CartesianTypeSamples, CustomizedLineKeepsItsPaintedPointsUntilCleanUp) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("customized_line_chart"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  const QImage image = chartView->toImage().convertToFormat(QImage::Format_ARGB32);
  int stroke = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) stroke += close(QColor(0x355C7D), image.pixel(x, y), 10);
  EXPECT_GT(stroke, 300) << "stroked with the painter's own paint";
  // The lists are read through the class and not through the view, so they are shared state that
  // outlasts a single paint. They are read here after the chart has been drawn, with one entry for
  // each of the ten points.
  EXPECT_EQ(CustomizedLine::xValues().size(), 10);
  EXPECT_EQ(CustomizedLine::xPointValues().size(), 10);
  EXPECT_EQ(CustomizedLine::yPointValues().size(), 10);
  // The view stays alive, so it is the state's own clean-up that must empty the shared lists, not
  // the destruction of the widget.
  view->state().dispose();
  EXPECT_TRUE(CustomizedLine::xValues().isEmpty());
  EXPECT_TRUE(CustomizedLine::yValues().isEmpty());
  EXPECT_TRUE(CustomizedLine::xPointValues().isEmpty());
  EXPECT_TRUE(CustomizedLine::yPointValues().isEmpty());
}
