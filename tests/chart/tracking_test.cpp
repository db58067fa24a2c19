/*
 * Checks the aids that follow the pointer over a chart, namely trackball, crosshair and tooltip:
 * the texts they report, the pixels they paint and how long they stay up. A test sets a behaviour
 * on a chart, gives the chart to the fixture's view, then taps or asks for the aid at a position.
 * That position comes from a separate CartesianScene built from the same chart in the same 400 by
 * 300 rectangle. Delays run on a manual clock, so they end when a test advances it.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// One record feeds up to three series over a shared x. A value without content is an empty point
// of its series, which the nearest-x search has to pass over.
struct Day {
  double x;
  std::optional<double> a, b, c;
};

const std::vector<Day> kDays{{1, 15, 39, 60}, {2, 20, 30, 55}, {3, 31, 55, 50}, {4, 21, 35, 57}, {5, 13, 39, 62}};
const QColor kSeriesColors[] = {kBlue, kRed, kGreen};

// The index which selects name, colour and value together and has to be 0, 1 or 2. The accessor
// captures it by value because it is called after this function has returned.
CartesianSeries daySeries(const std::vector<Day>& days, int which, SeriesType type = SeriesType::Line) {
  CartesianSeries s(type);
  s.name = QStringList{"Ann", "Ben", "Cid"}[which];
  s.bind(days).x([](const Day& d, int) { return d.x; }).y([which](const Day& d, int) {
    return which == 0 ? d.a : which == 1 ? d.b : d.c;
  });
  s.color = kSeriesColors[which];
  // With no animation the series stands at its end state at once, so positions and pixels can be
  // checked without advancing the clock.
  s.animationDuration = 0;
  return s;
}

class TrackingAids : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>();
    view.setClock(clock);
    view.resize(400, 300);
    view.show();
  }

  CartesianChart chart(SeriesType type = SeriesType::Line) const {
    CartesianChart c;
    // Grid lines are off in both directions so that a sampled pixel cannot be a grid line mistaken
    // for a trackball or crosshair line.
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.majorGridLines.width = 0;
    for (int i = 0; i < 3; ++i) c.series.push_back(daySeries(kDays, i, type));
    return c;
  }

  // Where (x, y) of the chart sits in the view.
  QPointF at(const CartesianChart& c, double x, double y) const {
    // The scene is laid out from the chart alone and knows nothing of a zoom made in the view; the
    // result is the position on the unzoomed axes.
    const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    return {scene.xScale().toPx(x), scene.yScale().toPx(y)};
  }
  QRectF plot(const CartesianChart& c) const {
    return CartesianScene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr).plotRect();
  }

  void tap(QPointF p) { QTest::mouseClick(&view, Qt::LeftButton, {}, p.toPoint()); }

  std::shared_ptr<ManualClock> clock;
  ChartView view;
};

}  // namespace

TEST_F(TrackingAids, SeriesNameFormatGivesOneTooltipPerSeriesAtTheNearestX) {
  CartesianChart c = chart();
  c.trackball = TrackballBehavior();
  c.trackball->format = "series.name : point.y";
  view.setChart(c);
  // The height 90 is far from the values 31, 55 and 50 at x 3, which shows that the tracked points
  // are chosen by x and not by distance in both directions.
  tap(at(c, 3.3, 90));  // nearer x 3 than x 4
  EXPECT_EQ(view.trackballTexts(), (QStringList{"Ann : 31", "Ben : 55", "Cid : 50"}));
}

TEST_F(TrackingAids, HideDelayCountsFromTheReleaseUnlessAlwaysShown) {
  struct Case {
    int hideDelay;
    bool always;
    qint64 after;
    bool shown;
  };
  // The first two rows fix the boundary: with a delay of 2000 the aids are still up at 1999 and
  // gone at exactly 2000. The others show that shouldAlwaysShow overrides the delay and that a
  // delay of 0 starts no countdown.
  const Case cases[] = {{2000, false, 1999, true},
                        {2000, false, 2000, false},
                        {2000, true, 60000, true},
                        {0, false, 60000, true}};  // no delay: up until the next tap
  for (const Case& k : cases) {
    CartesianChart c = chart();
    c.trackball = TrackballBehavior();
    c.trackball->hideDelay = k.hideDelay;
    c.trackball->shouldAlwaysShow = k.always;
    c.crosshair = CrosshairBehavior();
    c.crosshair->hideDelay = k.hideDelay;
    c.crosshair->shouldAlwaysShow = k.always;
    view.setChart(c);
    tap(at(c, 3, 50));
    ASSERT_TRUE(view.isTrackballShown());
    ASSERT_TRUE(view.isCrosshairShown());
    clock->advance(k.after);
    EXPECT_EQ(view.isTrackballShown(), k.shown) << k.hideDelay << " " << k.always << " " << k.after;
    EXPECT_EQ(view.isCrosshairShown(), k.shown) << k.hideDelay << " " << k.always << " " << k.after;
    const QImage image = view.grab().toImage();
    // Sampled at height 80, above the values at x 3 (31, 55 and 50) and away from the crosshair's
    // horizontal line at 50, so the pixel belongs to the vertical line.
    const QPointF line = at(c, 3, 80);
    EXPECT_EQ(near(image, line, Theme::light().axisLine, 60), k.shown) << "the line drawn while shown";
  }
}

TEST_F(TrackingAids, DisplayModesFloatGroupNearestOrNone) {
  struct Case {
    TrackballDisplayMode mode;
    QStringList texts;
  };
  // The tap at 56 is 1 away from Ben's 55, 6 from Cid's 50 and 25 from Ann's 31, so the
  // nearest-point mode keeps Ben alone. The grouped form is one text with a line per series, the
  // floating form one text per series.
  const Case cases[] = {
      {TrackballDisplayMode::FloatAllPoints, {"Ann\n3 : 31", "Ben\n3 : 55", "Cid\n3 : 50"}},
      {TrackballDisplayMode::GroupAllPoints, {"Ann : 31\nBen : 55\nCid : 50"}},
      {TrackballDisplayMode::NearestPoint, {"Ben\n3 : 55"}},  // the pointer is at 56
      {TrackballDisplayMode::None, {}},
  };
  for (const Case& k : cases) {
    CartesianChart c = chart();
    c.trackball = TrackballBehavior();
    c.trackball->tooltipDisplayMode = k.mode;
    view.setChart(c);
    tap(at(c, 3, 56));
    EXPECT_EQ(view.trackballTexts(), k.texts) << int(k.mode);
    EXPECT_TRUE(view.isTrackballShown()) << "the line shows in every mode";
  }
}

TEST_F(TrackingAids, GroupTooltipStandsAtTheAlignedEndOfTheLine) {
  for (ChartAlignment alignment : {ChartAlignment::Near, ChartAlignment::Center, ChartAlignment::Far}) {
    CartesianChart c = chart();
    c.trackball = TrackballBehavior();
    c.trackball->tooltipDisplayMode = TrackballDisplayMode::GroupAllPoints;
    c.trackball->tooltipAlignment = alignment;
    view.setChart(c);
    tap(at(c, 3, 50));
    const QImage image = view.grab().toImage();
    const QRectF r = plot(c);
    // Counts the tooltip's fill in a band across the whole plot width, from and to being fractions
    // of the plot's height measured from the top.
    const auto fillIn = [&](double from, double to) {
      return count(image, Theme::light().tooltipFill,
                   QRectF(r.left(), r.top() + from * r.height(), r.width(), (to - from) * r.height()).toRect(), 20);
    };
    // The bands leave gaps between them, from 0.25 to 0.4 and from 0.6 to 0.75, so a box a little
    // off its place does not count for a neighbouring band.
    const int top = fillIn(0, 0.25), middle = fillIn(0.4, 0.6), bottom = fillIn(0.75, 1);
    const int expected = alignment == ChartAlignment::Near ? top : alignment == ChartAlignment::Far ? bottom : middle;
    EXPECT_GT(expected, 300) << int(alignment);
    // Taking the expected band out of the sum leaves the other two; zero there means the box lies
    // in one band and is not drawn twice.
    EXPECT_EQ(top + middle + bottom - expected, 0) << int(alignment) << ": one box, at its end";
  }
}

TEST_F(TrackingAids, MarkersOnTrackedPointsFollowTheirVisibility) {
  struct Case {
    TrackballVisibilityMode mode;
    bool seriesMarkers;
    bool drawn;
  };
  // Visible and Hidden decide by themselves, whatever the series does, while Auto follows the
  // series' own markers: off in the second row, on in the third.
  const Case cases[] = {{TrackballVisibilityMode::Visible, false, true},
                        {TrackballVisibilityMode::Auto, false, false},
                        {TrackballVisibilityMode::Auto, true, true},
                        {TrackballVisibilityMode::Hidden, true, false}};
  for (const Case& k : cases) {
    CartesianChart c = chart();
    for (CartesianSeries& s : c.series) s.marker.visible = k.seriesMarkers;
    c.trackball = TrackballBehavior();
    c.trackball->tooltipDisplayMode = TrackballDisplayMode::None;
    // Tooltip and line are both switched off, so magenta at a sample point can come from the
    // trackball's marker alone.
    c.trackball->lineType = TrackballLineType::None;
    c.trackball->markerSettings = {k.mode, Shape::Circle, 16, 16, 1, QColor(0xFF, 0x00, 0xFF), {}};
    view.setChart(c);
    tap(at(c, 3, 50));
    const QImage image = view.grab().toImage();
    for (int i = 0; i < 3; ++i) {
      // Just above the point, inside the marker's fill (Cid's marker covers Ben's lower half).
      const QPointF p =
          at(c, 3,
             kDays[2].a.value_or(0) * (i == 0) + kDays[2].b.value_or(0) * (i == 1) + kDays[2].c.value_or(0) * (i == 2));
      EXPECT_EQ(near(image, p - QPointF(0, 5), QColor(0xFF, 0x00, 0xFF)), k.drawn) << int(k.mode) << " " << i;
    }
  }
}

TEST_F(TrackingAids, NearestXSkipsEmptyPointsWhetherXIsSortedOrNot) {
  // Sorted x; the points at 3 and 4 of the first series are empty.
  std::vector<Day> sorted = kDays;
  sorted[2].a.reset();
  sorted[3].a.reset();
  // The same five days in the order 5, 1, 4, 3, 2. With x out of order a binary search over the
  // list would fail, so this run needs a search that does not rely on sorting.
  std::vector<Day> shuffled{sorted[4], sorted[0], sorted[3], sorted[2], sorted[1]};
  for (const auto* days : {&sorted, &shuffled}) {
    CartesianChart c = chart();
    c.series = {daySeries(*days, 0)};
    c.trackball = TrackballBehavior();
    c.trackball->format = "point.x : point.y";
    view.setChart(c);
    // With 3 and 4 empty, the choices are 1, 2 and 5. From 3.3 the distance to 2 is 1.3 and to 5
    // is 1.7, so 2 wins; from 3.7 it is the other way round. The positions 0.2 and 9 lie outside
    // the data and take its first and last point.
    const struct {
      double x;
      QString text;
    } cases[] = {{3.3, "2 : 20"}, {3.7, "5 : 13"}, {0.2, "1 : 15"}, {9, "5 : 13"}};
    for (const auto& k : cases) {
      view.showTrackballAt(at(c, k.x, 50));
      EXPECT_EQ(view.trackballTexts(), QStringList{k.text}) << k.x << (days == &sorted ? " sorted" : " unsorted");
    }
  }
}

TEST_F(TrackingAids, LargeLineTracksThePointUnderThePointer) {
  std::vector<double> ys(100'000);
  // The value repeats every 100 points, so the y shown must equal x % 100 for the x shown. This
  // checks that both parts of the text come from the same record.
  for (std::size_t i = 0; i < ys.size(); ++i) ys[i] = double(i % 100);
  CartesianChart c;
  CartesianSeries s(SeriesType::Line);
  s.bind(ys).x([](double, int i) { return i; }).y([](double y, int) { return y; });
  s.animationDuration = 0;
  c.series.push_back(s);
  c.trackball = TrackballBehavior();
  c.trackball->format = "point.x : point.y";
  c.trackball->decimalPlaces = 0;
  view.setChart(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QPointF p(scene.xScale().toPx(61'234), 100);
  view.showTrackballAt(p);
  // A pixel spans some 280 points: the nearest x is one of those under the pointer.
  const QStringList texts = view.trackballTexts();
  ASSERT_EQ(texts.size(), 1);
  // Group separators, a comma or a no-break space, are removed first, because toInt gives 0 for a
  // text that contains them.
  const int x = texts.front().section(" : ", 0, 0).remove(QChar(',')).remove(QChar(0xA0)).toInt();
  // Many points share one pixel, so the test does not ask for 61234 itself but for a point drawn
  // within half a pixel of the pointer.
  EXPECT_LE(std::abs(scene.xScale().toPx(x) - p.x()), 0.5) << texts.front().toStdString();
  EXPECT_EQ(texts.front().section(" : ", 1), QString::number(x % 100));
}

TEST_F(TrackingAids, TemplateIsGivenTheTrackedPointsAndPaintsInTheTooltip) {
  for (TrackballDisplayMode mode : {TrackballDisplayMode::FloatAllPoints, TrackballDisplayMode::GroupAllPoints}) {
    CartesianChart c = chart(SeriesType::StackedLine);
    // The stack at x 3 reaches 136, which would leave the 0 to 100 axis of the other tests.
    c.primaryYAxis.maximum = 200;
    c.trackball = TrackballBehavior();
    c.trackball->tooltipDisplayMode = mode;
    std::vector<TrackballDetails> calls;
    c.trackball->builder = [&calls](const TrackballDetails& d) {
      calls.push_back(d);
      return PaintedContent{QSizeF(40, 20),
                            [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(0xFF, 0x00, 0xFF)); }};
    };
    view.setChart(c);
    tap(at(c, 3, 100));
    const bool grouped = mode == TrackballDisplayMode::GroupAllPoints;
    // The builder runs once for the whole group but once per point when the tooltips float. The
    // points of all calls are joined below, so one set of checks covers both modes.
    ASSERT_EQ(calls.size(), grouped ? 1u : 3u);
    std::vector<TrackedPoint> points;
    for (const TrackballDetails& d : calls) {
      EXPECT_EQ(d.mode, mode);
      points.insert(points.end(), d.points.begin(), d.points.end());
    }
    ASSERT_EQ(points.size(), 3u);
    // Stacked: each point's own value and name, its marker place at the top of its stack.
    const double own[] = {31, 55, 50}, stack[] = {31, 86, 136};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(points[std::size_t(i)].seriesName, c.series[std::size_t(i)].name);
      EXPECT_EQ(points[std::size_t(i)].y, own[i]);
      EXPECT_EQ(points[std::size_t(i)].x, "3");
      EXPECT_EQ(points[std::size_t(i)].color, kSeriesColors[i]);
      EXPECT_NEAR(points[std::size_t(i)].position.y(), at(c, 3, stack[i]).y(), 0.5);
    }
    const QImage image = view.grab().toImage();
    // Floating gives 3 * 40 * 20 = 2400 magenta pixels and grouping 800. An exact match also
    // requires that the boxes neither overlap nor get cut off.
    EXPECT_EQ(count(image, QColor(0xFF, 0x00, 0xFF), {}, 10), int(calls.size()) * 40 * 20) << int(mode);
  }
}

TEST_F(TrackingAids, CrosshairShowsItsLinesAndEachAxisValueAsTheAxisLabelsIt) {
  struct Case {
    CrosshairLineType type;
    bool vertical, horizontal;
  };
  const Case cases[] = {{CrosshairLineType::Both, true, true},
                        {CrosshairLineType::Vertical, true, false},
                        {CrosshairLineType::Horizontal, false, true},
                        {CrosshairLineType::None, false, false}};
  for (const Case& k : cases) {
    CartesianChart c = chart();
    // Ben's line has the same red as the crosshair here, so only the blue series is kept and a red
    // pixel has to be a crosshair line.
    c.series.resize(1);
    c.primaryYAxis.labelFormat = "{value}M";
    c.crosshair = CrosshairBehavior();
    c.crosshair->lineType = k.type;
    c.crosshair->lineColor = kRed;
    c.crosshair->lineWidth = 2;
    view.setChart(c);
    const QPointF p = at(c, 2.5, 62.5);
    view.showCrosshairAt(p);
    // Both axis texts are expected for each line type, None included: the type governs the lines,
    // not the axis tooltips. The y text goes through the axis' label format, which gives 62.5M.
    EXPECT_EQ(view.crosshairAxisTexts(), (QStringList{"2.5", "62.5M"})) << int(k.type);
    const QImage image = view.grab().toImage();
    const QRectF r = plot(c);
    // Each line is sampled near an edge of the plot, far from where the two cross, so one line
    // cannot pass for the other.
    EXPECT_EQ(near(image, QPointF(p.x(), r.top() + 20), kRed), k.vertical) << int(k.type);
    EXPECT_EQ(near(image, QPointF(r.right() - 20, p.y()), kRed), k.horizontal) << int(k.type);
    // The axis tooltips: below the x axis, left of the y axis, in the theme's tooltip fill.
    EXPECT_GT(count(image, Theme::light().tooltipFill, QRect(int(p.x()) - 10, int(r.bottom()) + 8, 20, 12), 20), 100);
    // (the value's text takes part of the box)
    EXPECT_GT(count(image, Theme::light().tooltipFill, QRect(int(r.left()) - 30, int(p.y()) - 5, 20, 10), 20), 60);
  }
}

TEST_F(TrackingAids, CrosshairTooltipsFollowTheirAxesAndLeaveOutsideThePlot) {
  struct Item {
    QString x;
    double y;
  };
  const std::vector<Item> items{{"Food", 10}, {"Books", 20}, {"Others", 30}};
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 40;
  c.primaryYAxis.interactiveTooltip.enable = false;
  CartesianSeries s(SeriesType::Column);
  s.bind(items).x([](const Item& i, int) { return i.x; }).y([](const Item& i, int) { return i.y; });
  s.animationDuration = 0;
  c.series.push_back(s);
  c.crosshair = CrosshairBehavior();
  view.setChart(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // On a category axis 1.3 belongs to category 1, whose name is shown instead of a number. The y
  // axis has its tooltip disabled, so the list has one entry, not an empty second one.
  tap(QPointF(scene.xScale().toPx(1.3), scene.yScale().toPx(5)));
  EXPECT_EQ(view.crosshairAxisTexts(), QStringList{"Books"}) << "the category under the line; no y tooltip";
  tap(QPointF(scene.plotRect().left() - 5, scene.plotRect().center().y()));
  EXPECT_FALSE(view.isCrosshairShown()) << "a tap outside the plot takes it away";
}

TEST_F(TrackingAids, TooltipTemplatePaintsOnTheTooltipsBackgroundColour) {
  CartesianChart c = chart();
  c.series.resize(1);
  TooltipBehavior tooltip;
  tooltip.color = QColor(0xBD, 0xBD, 0xBD);
  std::vector<TooltipArgs> calls;
  tooltip.builder = [&calls](const TooltipArgs& args) {
    calls.push_back(args);
    return PaintedContent{QSizeF(70, 40),
                          [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(0xFF, 0x00, 0xFF)); }};
  };
  c.tooltip = tooltip;
  view.setChart(c);
  tap(at(c, 4, 21));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls.front().pointIndex, 3);
  EXPECT_EQ(calls.front().y, 21);
  // During the fade-in the colours are mixed with what lies behind, and the exact pixel counts
  // below would not match.
  clock->advance(400);  // past the fade-in
  const QImage image = view.grab().toImage();
  EXPECT_EQ(count(image, QColor(0xFF, 0x00, 0xFF), {}, 10), 70 * 40);
  // A ring one pixel wide round the 70 by 40 content has at least 2 * (70 + 40) = 220 pixels, so
  // the background has to be wider than that ring.
  EXPECT_GT(count(image, QColor(0xBD, 0xBD, 0xBD), {}, 6), 2 * (70 + 40)) << "the background round the content";
  EXPECT_EQ(count(image, Theme::light().tooltipFill, {}, 6), 0) << "no standard box";
}

TEST_F(TrackingAids, ADragAfterTheTapMovesTrackballAndCrosshairAndPansNothing) {
  CartesianChart c = chart();
  c.trackball = TrackballBehavior();
  c.trackball->tooltipDisplayMode = TrackballDisplayMode::GroupAllPoints;
  c.trackball->hideDelay = 2000;
  c.crosshair = CrosshairBehavior();
  c.crosshair->hideDelay = 2000;
  ZoomPanBehavior zoom;
  zoom.enablePanning = true;
  c.zoomPanBehavior = zoom;
  view.setChart(c);
  // The local zoom object was copied into the chart before this call and still drives the view, so
  // the copies act on the same view. Zooming in first leaves the axis room to pan, without which
  // an unchanged range would prove nothing.
  zoom.zoomByFactor(0.8);
  const auto range = view.visibleRange(true);
  // The position comes from the unzoomed chart; the trackball texts asserted below confirm that it
  // still tracks x 3 after the zoom.
  const QPoint from = at(c, 3, 50).toPoint();
  tap(from);
  ASSERT_EQ(view.trackballTexts(), QStringList{"Ann : 31\nBen : 55\nCid : 50"});
  // Pressed on the shown trackball and dragged to the next x, held there for a while.
  const QPoint to = from + QPoint(100, 0);  // beyond x 4 of the zoomed axis
  QTest::mousePress(&view, Qt::LeftButton, {}, from);
  // Four moves of 25 pixels each, at 25, 50, 75 and 100, so the view sees a drag and not a single
  // jump.
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(&view, from + (to - from) * i / 4);
  // The wait is longer than the 2000 delay begun by the tap, so the press must have stopped that
  // countdown for the trackball to be still up.
  clock->advance(5000);
  EXPECT_TRUE(view.isTrackballShown()) << "held: no hide delay runs";
  EXPECT_NE(view.trackballTexts(), QStringList{"Ann : 31\nBen : 55\nCid : 50"}) << "moved to the pointer's x";
  EXPECT_EQ(view.visibleRange(true), range) << "the drag pans nothing";
  const QStringList axisTexts = view.crosshairAxisTexts();
  ASSERT_EQ(axisTexts.size(), 2);
  EXPECT_NE(axisTexts[0], "3") << "the crosshair followed";
  QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  EXPECT_TRUE(view.isTrackballShown()) << "a drag's release leaves it for the delay";
  // The countdown starts afresh at the release: after 1999 the crosshair is still up, and one more
  // step reaches 2000 and takes both aids away.
  clock->advance(1999);
  EXPECT_TRUE(view.isCrosshairShown());
  clock->advance(1);
  EXPECT_FALSE(view.isTrackballShown());
  EXPECT_FALSE(view.isCrosshairShown());
}
