/*
 * Checks how mouse input on a cartesian chart turns into selection and callbacks: which points the
 * view holds as selected, how the columns are then painted, and what the tap, label, legend and
 * touch handlers receive. The fixture owns a view on a hand-driven clock. Pixel targets come from
 * a separate CartesianScene built from the same chart, so its 400 by 300 rectangle has to stay
 * equal to the view's size. One test calls tapSelection directly on lists, without a view.
 */
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "interaction/point_selection.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// Three column series over three categories, on a 0..100 axis.
const std::vector<Pt> kFirst{{"Jan", 50}, {"Feb", 60}, {"Mar", 70}};
const std::vector<Pt> kSecond{{"Jan", 55}, {"Feb", 65}, {"Mar", 75}};
const std::vector<Pt> kThird{{"Jan", 45}, {"Feb", 35}, {"Mar", 25}};

// Half of a colour over white.
QColor halfOverWhite(const QColor& c) {
  // Each channel is averaged with 255 in whole numbers, so 0 becomes 127. The callers compare with
  // a tolerance, which absorbs the rounding.
  return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
}

class SelectionEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>();
    view.setClock(clock);
    view.resize(400, 300);
    // The dimmed colours are predicted as blends over white, so the view has to have a white
    // background.
    view.setStyleSheet("background: white");
    view.show();
  }

  // Each build brings a selection behaviour of its own, as a client that makes one per build does.
  CartesianChart chart() const {
    CartesianChart c;
    c.primaryXAxis = Axis(AxisKind::Category);
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    const std::vector<Pt>* lists[] = {&kFirst, &kSecond, &kThird};
    const QColor colours[] = {kBlue, kRed, kGreen};
    for (int i = 0; i < 3; ++i) {
      CartesianSeries s = over(CartesianSeries(SeriesType::Column), *lists[i]);
      s.color = colours[i];
      // Without an animation the columns have their full height in the first image taken after
      // setChart.
      s.animationDuration = 0;
      s.selectionBehavior = SelectionBehavior();
      s.selectionBehavior->enable = true;
      c.series.push_back(s);
    }
    return c;
  }

  // The middle of a column: series `series`, category `index`, whose value is `y`.
  QPoint columnAt(const CartesianChart& c, int series, int index, double y) const {
    // The scene repeats the view's layout, since the test needs pixel positions for taps and
    // samples. It is built from the chart passed in, so that has to lay out like the one the view
    // shows.
    CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const double slot = scene.xScale().toPx(1) - scene.xScale().toPx(0);
    // The three columns of a category share 0.7 of its slot, so each is 0.7 / 3 of a slot wide.
    // Series 1 stands on the category's centre, and series 0 and 2 one column width to the left
    // and right of it.
    const double x = scene.xScale().toPx(index) + (series - 1) * slot * 0.7 / 3;
    // The axis starts at 0, so half the value is half the column's height: for 65 the target is
    // 32.5.
    return QPointF(x, scene.yScale().toPx(y / 2)).toPoint();
  }

  void tap(QPoint at) {
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    // Time moves for the view as the test advances the clock; the 400 keeps one tap apart from the
    // next, so that two taps on a point count as two single taps.
    clock->advance(400);
  }

  QImage image() { return view.grab().toImage(); }

  std::shared_ptr<ManualClock> clock;
  ChartView view;
};

}  // namespace

TEST(PointSelection, TapsToggleReplaceOrJoin) {
  struct Case {
    std::vector<PointRef> before;
    PointRef hit;
    bool toggle, multi;
    std::vector<PointRef> after;
    bool changed;
  };
  const PointRef a{0, 1}, b{1, 2};
  // Each row gives the list before, the point hit, toggle, multi, the list after and the expected
  // return. A hit on a selected point removes it when toggling and changes nothing otherwise; a
  // hit on another point replaces the list, or joins it when multi is set.
  const Case cases[] = {
      {{}, a, true, false, {a}, true},  {{a}, a, true, false, {}, true},    {{a}, a, false, false, {a}, false},
      {{a}, b, true, false, {b}, true}, {{a}, b, true, true, {a, b}, true}, {{a, b}, a, true, true, {b}, true},
  };
  for (const Case& c : cases) {
    // The call edits the list in place and returns whether it changed, so it works on a copy and
    // the case table stays const.
    std::vector<PointRef> selected = c.before;
    EXPECT_EQ(tapSelection(selected, c.hit, c.toggle, c.multi), c.changed);
    EXPECT_EQ(selected, c.after);
  }
}

TEST_F(SelectionEvents, ATapSelectsAColumnDimsTheRestAndSurvivesNewBehaviours) {
  CartesianChart c = chart();
  std::vector<SelectionArgs> changes;
  int builds = 0;
  // The handler builds the chart anew, with new behaviour objects, as a client's rebuild does.
  c.onSelectionChanged = [&](const SelectionArgs& a) {
    changes.push_back(a);
    CartesianChart next = chart();
    // The handler has to be carried over to the new chart; otherwise the first rebuild would drop
    // it and the later taps would go unrecorded.
    next.onSelectionChanged = c.onSelectionChanged;
    view.setChart(next);
    ++builds;
  };
  view.setChart(c);
  // These positions are worked out once and stay valid through the rebuilds, because chart() gives
  // the same data and axes each time.
  const QPoint feb2 = columnAt(c, 1, 1, 65), jan1 = columnAt(c, 0, 0, 50), mar3 = columnAt(c, 2, 2, 25);

  tap(feb2);
  ASSERT_EQ(view.selectedPoints(), (QList<PointRef>{{1, 1}}));
  QImage shown = image();
  EXPECT_TRUE(near(shown, feb2, kRed, 10)) << "the selected column at full opacity";
  EXPECT_TRUE(near(shown, jan1, halfOverWhite(kBlue), 12)) << "the others at half";
  EXPECT_TRUE(near(shown, mar3, halfOverWhite(kGreen), 12));

  tap(jan1);
  EXPECT_EQ(view.selectedPoints(), (QList<PointRef>{{0, 0}})) << "a tap elsewhere moves it";
  shown = image();
  EXPECT_TRUE(near(shown, jan1, kBlue, 10));
  EXPECT_TRUE(near(shown, feb2, halfOverWhite(kRed), 12));

  tap(jan1);
  EXPECT_TRUE(view.selectedPoints().isEmpty()) << "a second tap clears";
  shown = image();
  EXPECT_TRUE(near(shown, feb2, kRed, 10));
  EXPECT_TRUE(near(shown, jan1, kBlue, 10));

  // Moving the selection from one column to another counts as one change, reported as selected.
  // The three entries are therefore the first selection, the move and the clearing.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(builds, 3) << "one build per change";
  EXPECT_EQ(changes[0].seriesIndex, 1);
  EXPECT_EQ(changes[0].pointIndex, 1);
  EXPECT_TRUE(changes[0].selected);
  EXPECT_TRUE(changes[1].selected);
  EXPECT_FALSE(changes[2].selected);
}

TEST_F(SelectionEvents, OnlyTheSelectionGestureSelectsAndBehavioursDriveTheView) {
  CartesianChart c = chart();
  c.selectionGesture = ActivationMode::LongPress;
  c.series[0].selectionBehavior->toggleSelection = false;
  view.setChart(c);
  const QPoint jan1 = columnAt(c, 0, 0, 50);
  tap(jan1);
  EXPECT_TRUE(view.selectedPoints().isEmpty()) << "a single tap does not select";
  QTest::mousePress(&view, Qt::LeftButton, {}, jan1);
  // The button stays down while the clock passes the long-press time. A click followed by the same
  // wait would not do, as the release has to come after it.
  clock->advance(600);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, jan1);
  EXPECT_EQ(view.selectedPoints(), (QList<PointRef>{{0, 0}}));
  const SelectionBehavior& handle = *std::get<CartesianChart>(view.chart()).series[0].selectionBehavior;
  ASSERT_TRUE(handle.selected());
  EXPECT_EQ(*handle.selected(), (PointRef{0, 0}));
  handle.selectDataPoints(0, 0);
  EXPECT_EQ(view.selectedPoints().size(), 1) << "without toggling the selected point stays";
  handle.clear();
  EXPECT_TRUE(view.selectedPoints().isEmpty());
  // A series without a behaviour is never selected, nor dimmed.
  c.series[2].selectionBehavior.reset();
  view.setChart(c);
  // The two index orders are opposite: selectDataPoints(1, 0) reads back as PointRef{0, 1}. The
  // tap that follows hits the series without a behaviour and has to leave this selection as it is.
  handle.selectDataPoints(1, 0);
  tap(columnAt(c, 2, 2, 25));
  EXPECT_EQ(view.selectedPoints(), (QList<PointRef>{{0, 1}}));
  EXPECT_TRUE(near(image(), columnAt(c, 2, 0, 45), kGreen, 10));
}

TEST_F(SelectionEvents, LabelTapsReportTheLabelAndStandForThePointTap) {
  CartesianChart c = chart();
  // With one series left, the column stands on the centre of its category, so the scene's x for
  // category 1 needs no column offset.
  c.series.resize(1);
  c.series[0].dataLabel.visible = true;
  c.series[0].dataLabel.alignment = LabelAlignment::Outer;
  c.onDataLabelRender = [](DataLabelArgs& a) { a.text += " m"; };
  std::vector<DataLabelTapArgs> labels;
  std::vector<AxisLabelTapArgs> axes;
  int pointTaps = 0;
  c.onDataLabelTapped = [&](const DataLabelTapArgs& a) { labels.push_back(a); };
  c.onAxisLabelTapped = [&](const AxisLabelTapArgs& a) { axes.push_back(a); };
  c.series[0].onPointTap = [&](const PointEvent&) { ++pointTaps; };
  view.setChart(c);
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const double feb = scene.xScale().toPx(1);

  // The render handler added " m", and the tap has to report that final text, not the bare value.
  // The label's handler takes the tap in place of the column's, so pointTaps stays 0.
  tap(QPointF(feb, scene.yScale().toPx(60) - 13).toPoint());  // the label above the column
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "60 m");
  EXPECT_EQ(labels[0].seriesIndex, 0);
  EXPECT_EQ(labels[0].pointIndex, 1);
  EXPECT_EQ(pointTaps, 0);

  // The first tap lands under the plot at Feb, the second left of the plot at the height of 20. A
  // category axis reports the category's index as the value, hence 1 for Feb.
  tap(QPointF(feb, scene.plotRect().bottom() + 14).toPoint());
  tap(QPointF(scene.plotRect().left() - 14, scene.yScale().toPx(20)).toPoint());
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0].axisName, "primaryXAxis");
  EXPECT_EQ(axes[0].text, "Feb");
  EXPECT_EQ(axes[0].value, 1);
  EXPECT_EQ(axes[1].axisName, "primaryYAxis");
  EXPECT_EQ(axes[1].value, 20);

  tap(QPointF(feb, scene.yScale().toPx(30)).toPoint());
  EXPECT_EQ(pointTaps, 1) << "the column itself";
  EXPECT_EQ(labels.size(), 1u);
}

TEST_F(SelectionEvents, LabelHandlersMayDeleteTheView) {
  auto* doomed = new ChartView;
  doomed->setClock(clock);
  doomed->resize(400, 300);
  CartesianChart c = chart();
  // The view is destroyed inside its own mouse handling, so the code that runs after the callback
  // returns must not touch its members.
  c.onAxisLabelTapped = [&](const AxisLabelTapArgs&) { delete doomed; };
  doomed->setChart(c);
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QPointer<ChartView> watch(doomed);
  QTest::mouseClick(doomed, Qt::LeftButton, {},
                    QPointF(scene.xScale().toPx(0), scene.plotRect().bottom() + 14).toPoint());
  EXPECT_TRUE(watch.isNull());
  // The fixture still holds the clock after the view has gone; advancing it shows that nothing the
  // view had scheduled runs on the deleted object.
  clock->advance(1000);
}

TEST_F(SelectionEvents, SortedPointsReportTheirDrawnAndDataIndexes) {
  CartesianChart c = chart();
  c.series.resize(1);
  // Records 0, 1 and 2 get the keys 0, -1 and -2, so ascending order draws record 2 first. Its
  // value is 25, and the tap at height 10 falls inside that column.
  c.series[0].data.sortKey = [](int i) { return XValue(double(-i)); };  // drawn last to first
  c.series[0].sortingOrder = SortingOrder::Ascending;
  std::vector<PointEvent> taps;
  c.series[0].onPointTap = [&](const PointEvent& e) { taps.push_back(e); };
  view.setChart(c);
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  tap(QPointF(scene.xScale().toPx(0), scene.yScale().toPx(10)).toPoint());
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].pointIndex, 0);
  EXPECT_EQ(taps[0].dataIndex, 2) << "the first column drawn is the last record";
}

TEST_F(SelectionEvents, LegendItemRenderRewritesTextAndColour) {
  CartesianChart c = chart();
  c.series.resize(1);
  c.series[0].name = "Usage";
  c.series[0].legendIcon = Shape::Rectangle;
  c.legend.visible = true;
  std::vector<QString> seen;
  c.onLegendItemRender = [&](LegendRenderArgs& a) {
    seen.push_back(a.text);
    a.text = "Renamed";
    a.color = kRed;
  };
  const QImage shown = render(c);
  ASSERT_EQ(seen, (std::vector<QString>{"Usage"}));
  CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QRect legend = scene.legendRect().toRect();
  EXPECT_GT(count(shown, kRed, legend, 20), 50) << "the icon in the new colour";
  // The series itself is blue, so no blue inside the legend's rectangle means the handler's colour
  // replaced it there. The count is limited to that rectangle because the column is drawn outside
  // it.
  EXPECT_EQ(count(shown, kBlue, legend, 20), 0);
}

TEST_F(SelectionEvents, TouchMoveAndUpReportChartAreaPositions) {
  CartesianChart c = chart();
  std::vector<QPointF> moves, ups;
  c.onChartTouchInteractionMove = [&](QPointF at) { moves.push_back(at); };
  c.onChartTouchInteractionUp = [&](QPointF at) { ups.push_back(at); };
  view.setChart(c);
  QTest::mousePress(&view, Qt::LeftButton, {}, {120, 100});
  QTest::mouseMove(&view, {140, 110});
  QTest::mouseMove(&view, {160, 120});
  QTest::mouseRelease(&view, Qt::LeftButton, {}, {160, 120});
  // The press itself is not reported as a move, and the release gives its position to the up
  // handler alone. The positions are the same coordinates the mouse events had in the view.
  EXPECT_EQ(moves, (std::vector<QPointF>{{140, 110}, {160, 120}}));
  EXPECT_EQ(ups, (std::vector<QPointF>{{160, 120}}));
  // A move without a press is no touch.
  QTest::mouseMove(&view, {60, 60});
  EXPECT_EQ(moves.size(), 2u);
}
