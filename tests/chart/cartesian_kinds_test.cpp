/*
 * Lays out and paints small Cartesian charts of many series types and checks where points land,
 * what colours appear and what texts the chart reports. Rows of values are bound to a series, the
 * series goes into a chart, and the chart is either rendered to an image or laid out in a scene of
 * 400 by 300 whose scales translate values to pixels. The pixel checks depend on image and scene
 * agreeing in size and layout, so a probe computed from the scene hits the painted shape. Tests of
 * touch behaviour put the chart into a view instead and send it mouse events.
 */
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QTest>
#include <cmath>
#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// One row that serves all the series types here: line and column tests give a name and a value,
// range areas use low and high, and waterfalls set the sum flags. A row without y is a gap in a
// line and, with a flag set, a sum bar in a waterfall.
struct Value {
  Value(QString x_, std::optional<double> y_ = {}, QColor color_ = {}, bool intermediate_ = false, bool total_ = false,
        double low_ = 0, double high_ = 0)
      : x(std::move(x_)), y(y_), color(color_), intermediate(intermediate_), total(total_), low(low_), high(high_) {}
  QString x;
  std::optional<double> y;
  QColor color;
  bool intermediate = false, total = false;
  double low = 0, high = 0;
};

// Binds the same fields whatever the type, except the row's colour; a test that wants coloured
// points binds again with a colour mapping.
CartesianSeries valueSeries(SeriesType type, const std::vector<Value>& values, const QColor& color) {
  CartesianSeries s(type);
  s.bind(values)
      .x([](const Value& v, int) { return v.x; })
      .y([](const Value& v, int) { return v.y; })
      .low([](const Value& v, int) { return v.low; })
      .high([](const Value& v, int) { return v.high; })
      .intermediateSum([](const Value& v, int) { return v.intermediate; })
      .totalSum([](const Value& v, int) { return v.total; });
  s.color = color;
  // Without an animation the first painted frame is already the finished picture.
  s.animationDuration = 0;
  return s;
}

// A chart with a fixed value range, so that a value's pixel does not depend on the data, and
// without major grid lines, whose colour could be mistaken for the series or hide an empty
// background.
CartesianChart plainChart(double min, double max) {
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.minimum = min;
  c.primaryYAxis.maximum = max;
  c.primaryYAxis.majorGridLines.width = 0;
  return c;
}

// Where the chart puts a point: its pixel and the value its top stands at.
struct Placed {
  QPointF pos;
  double top = 0;
  QString text;
};
// Reads a point's position through its tooltip: the anchor is where the chart places the point,
// and turning that pixel back into a value gives the height it was stacked to. The format leaves
// only the value in the text, so it can be compared with a plain number.
Placed placed(const CartesianChart& c, int series, int point) {
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  TooltipBehavior b;
  b.format = QStringLiteral("point.y");
  const auto t = scene.tooltip({series, point}, b);
  // A point without a tooltip gives an empty text and a top of 0.
  if (!t) return {};
  // Stacked bars lie on their side without isTransposed being set. In both cases values run along
  // x, so that coordinate of the anchor is the one to convert. The chart needs at least one series
  // here unless it is transposed.
  const bool transposed = c.isTransposed || c.series.front().type == SeriesType::StackedBar;
  const double along = transposed ? t->anchor.x() : t->anchor.y();
  return {t->anchor, scene.yScale().fromPx(along), t->args.text};
}

// Pairs the x scale with horizontal pixels, which holds for upright charts only; the transposed
// test reads the scales itself and swaps them.
QPointF px(const CartesianChart& c, double x, double y) {
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  return {scene.xScale().toPx(x), scene.yScale().toPx(y)};
}

}  // namespace

TEST(CartesianKinds, StepLineGoesAcrossThenUpAndItsAreaBordersOnlyTheTop) {
  const std::vector<Value> values{{"A", 20}, {"B", 80}, {"C", 80}};
  CartesianChart line = plainChart(0, 100);
  line.series.push_back(valueSeries(SeriesType::StepLine, values, kBlue));
  QImage image = render(line);
  const QPointF a = px(line, 0, 20), b = px(line, 1, 80);
  EXPECT_TRUE(near(image, QPointF((a.x() + b.x()) / 2, a.y()), kBlue)) << "across at the first value";
  // The corner has B's position but still A's value of 20.
  EXPECT_TRUE(near(image, QPointF(b.x(), a.y()), kBlue)) << "the corner";
  EXPECT_TRUE(near(image, QPointF(b.x(), (a.y() + b.y()) / 2), kBlue)) << "then up";
  // Half way in both directions is where a straight line from A to B would pass.
  EXPECT_FALSE(near(image, QPointF((a.x() + b.x()) / 2, (a.y() + b.y()) / 2), kBlue)) << "no diagonal";

  // The axes are the same as the line chart's, so a and b mark the same pixels here.
  CartesianChart area = plainChart(0, 100);
  CartesianSeries s = valueSeries(SeriesType::StepArea, values, kBlue);
  s.borderColor = kRed;
  s.borderWidth = 3;
  area.series.push_back(s);
  image = render(area);
  saveArtefact(image, "step_area");
  const QPointF bottom = px(area, 0, 0);
  EXPECT_TRUE(near(image, QPointF((a.x() + b.x()) / 2, a.y()), kRed)) << "border on the top edge";
  EXPECT_TRUE(near(image, QPointF((a.x() + b.x()) / 2, (a.y() + bottom.y()) / 2), kBlue)) << "filled below";
  // Ten pixels under B's level but left of B, where the area reaches only 20. A step that rose at
  // A already would fill this spot.
  EXPECT_TRUE(near(image, QPointF((a.x() + b.x()) / 2, b.y() + 10), Qt::white)) << "empty above the step";
  EXPECT_FALSE(near(image, QPointF((a.x() + b.x()) / 2, bottom.y() - 1), kRed)) << "no border along the base";
}

TEST(CartesianKinds, TransposedStepGoesAlongTheVerticalAxisFirst) {
  const std::vector<Value> values{{"A", 20}, {"B", 80}};
  CartesianChart c = plainChart(0, 100);
  c.isTransposed = true;
  c.series.push_back(valueSeries(SeriesType::StepLine, values, kBlue));
  const QImage image = render(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // On a transposed chart the x scale yields vertical pixels and the y scale horizontal ones.
  const double y0 = scene.xScale().toPx(0), y1 = scene.xScale().toPx(1);
  const double x20 = scene.yScale().toPx(20), x80 = scene.yScale().toPx(80);
  // The first leg keeps the value 20 while it runs from A's row to B's; the second runs along B's
  // row from 20 to 80.
  EXPECT_TRUE(near(image, QPointF(x20, (y0 + y1) / 2), kBlue));
  EXPECT_TRUE(near(image, QPointF((x20 + x80) / 2, y1), kBlue));
}

TEST(CartesianKinds, LinesDashColourAndShadeWhatTheyCross) {
  // A dashed line shows the background in its gaps.
  const std::vector<Value> flat{{"A", 50}, {"B", 50}};
  CartesianChart dashed = plainChart(0, 100);
  CartesianSeries s = valueSeries(SeriesType::Line, flat, kBlue);
  s.dashArray = {10, 10};
  dashed.series.push_back(s);
  QImage image = render(dashed);
  const QPointF from = px(dashed, 0, 50), to = px(dashed, 1, 50);
  int blue = 0, white = 0;
  // Walks along the line pixel by pixel, leaving out two at each end. Equal dashes and gaps give
  // about half of each colour; asking for a third leaves space for blended pixels at the dash
  // ends, which may match neither.
  for (int x = int(from.x()) + 2; x < int(to.x()) - 2; ++x) {
    blue += near(image.pixel(x, int(from.y())), kBlue);
    white += near(image.pixel(x, int(from.y())), Qt::white, 10);
  }
  EXPECT_GT(blue, (to.x() - from.x()) / 3);
  EXPECT_GT(white, (to.x() - from.x()) / 3);

  // Each segment in its first point's colour.
  const std::vector<Value> coloured{{"A", 50, kRed}, {"B", 50, kGreen}, {"C", 50, kBlue}, {"D", 50, Qt::black}};
  CartesianChart multi = plainChart(0, 100);
  // Grey is none of the expected colours, so a segment that falls back to the series' colour is
  // noticed.
  s = valueSeries(SeriesType::Line, coloured, Qt::gray);
  s.bind(coloured)
      .x([](const Value& v, int) { return v.x; })
      .y([](const Value& v, int) { return v.y; })
      .color([](const Value& v, int) { return v.color; });
  multi.series.push_back(s);
  image = render(multi);
  saveArtefact(image, "multi_coloured_line");
  // Four points make three segments, and the last point's black starts none of them.
  const QColor expected[] = {kRed, kGreen, kBlue};
  for (int i = 0; i < 3; ++i) {
    const QPointF mid = (px(multi, i, 50) + px(multi, i + 1, 50)) / 2;
    EXPECT_TRUE(near(image, mid, expected[i])) << "segment " << i;
  }

  // The shader's bands: blue above, green in the middle, red below.
  const std::vector<Value> levels{{"A", 90}, {"B", 90}, {"C", 50}, {"D", 50}, {"E", 10}, {"F", 10}};
  CartesianChart shaded = plainChart(0, 100);
  s = valueSeries(SeriesType::Line, levels, Qt::gray);
  s.onCreateShader = [](const QRectF& r) {
    QLinearGradient g(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    // Qt keeps one stop per position: each band's second stop just after the first.
    g.setStops({{0, kBlue}, {0.333333, kBlue}, {0.333334, kGreen}, {0.666666, kGreen}, {0.666667, kRed}, {1, kRed}});
    return QBrush(g);
  };
  shaded.series.push_back(s);
  image = render(shaded);
  saveArtefact(image, "line_shader");
  const QColor bands[] = {kBlue, kGreen, kRed};
  for (int i = 0; i < 3; ++i) {
    // The levels come in pairs, so points 2i and 2i + 1 form a flat run at 90, 50 or 10. Its
    // middle lies well inside one band, away from the slopes that cross from band to band.
    const QPointF mid = (px(shaded, 2 * i, levels[std::size_t(2 * i)].y.value()) +
                         px(shaded, 2 * i + 1, levels[std::size_t(2 * i)].y.value())) /
                        2;
    EXPECT_TRUE(near(image, mid, bands[i])) << "level " << i;
  }
}

namespace {

// A client's segment: records what the chart handed it and strokes in its own colour.
std::vector<int>* gPainted = nullptr;
// Declared ahead because the list below names the class, while the class' constructor uses the
// list.
class RecordingSegment;
std::vector<RecordingSegment*>* gMade = nullptr;
class RecordingSegment : public SplineSegment {
 public:
  RecordingSegment() {
    // Collects segments only while a test has set the list; at other times the pointer is null.
    if (gMade) gMade->push_back(this);
  }
  // Red differs from the blue given to the series, so the image shows whose pen was used.
  QPen getStrokePaint() const override { return QPen(kRed, 3); }
  void onPaint(QPainter& p) override {
    if (gPainted) gPainted->push_back(currentSegmentIndex);
    // The control point is noted at painting time, when the chart has filled it in.
    lastControl1 = control1;
    // Recording replaces the inherited painting, so the drawing itself has to be passed on.
    paintDefault(p);
  }
  QPointF lastControl1;
};
class RecordingRenderer : public SplineSeriesRenderer {
 public:
  // The caller becomes the segment's owner; the list of made segments holds plain pointers that do
  // not keep them alive.
  std::unique_ptr<LineSegment> createSegment() override { return std::make_unique<RecordingSegment>(); }
};

}  // namespace

TEST(CartesianKinds, ClientSegmentsPaintInIndexOrderWithTheSplinesControlPoints) {
  const std::vector<Value> values{{"A", 20}, {"B", 60}, {"C", std::nullopt}, {"D", 40}, {"E", 70}};
  for (SeriesType type : {SeriesType::Line, SeriesType::Spline}) {
    CartesianChart c = plainChart(0, 100);
    CartesianSeries s = valueSeries(type, values, kBlue);
    s.onCreateLineRenderer = [] { return std::make_shared<RecordingRenderer>(); };
    c.series.push_back(s);
    std::vector<int> painted;
    // Set just around the rendering and cleared before the local vector is destroyed, so no later
    // painting writes to it.
    gPainted = &painted;
    const QImage image = render(c);
    gPainted = nullptr;
    saveArtefact(image, QString("segments_%1").arg(int(type)));
    // Five points give four segments. The empty C does not shift the numbering: the segments that
    // touch it, 1 and 2, are still asked to paint.
    EXPECT_EQ(painted, (std::vector<int>{0, 1, 2, 3})) << int(type);
    // Drawn in the segment's own colour, not the series'.
    const QPointF a = px(c, 3, 40), b = px(c, 4, 70);
    EXPECT_TRUE(near(image, (a + b) / 2, kRed, 60)) << int(type);
    EXPECT_EQ(count(image, kBlue), 0) << int(type);
  }
  // The spline's segments carry its control points: a third along each piece of a straight run.
  const std::vector<Value> straight{{"A", 10}, {"B", 40}, {"C", 70}};
  CartesianChart c = plainChart(0, 100);
  CartesianSeries s = valueSeries(SeriesType::Spline, straight, kBlue);
  s.onCreateLineRenderer = [] { return std::make_shared<RecordingRenderer>(); };
  c.series.push_back(s);
  std::vector<RecordingSegment*> made;
  gMade = &made;
  (void)render(c);
  gMade = nullptr;
  // Three points make two segments. Without this check an empty list would skip the loop and pass.
  ASSERT_EQ(made.size(), 2u);
  for (const RecordingSegment* seg : made) {
    // Equally spaced values on a straight line make the spline straight too, so between 10 and 40
    // the first control point stands at 20.
    const QPointF third = seg->p1 + (seg->p2 - seg->p1) / 3;
    EXPECT_NEAR(seg->lastControl1.x(), third.x(), 0.01);
    EXPECT_NEAR(seg->lastControl1.y(), third.y(), 0.01);
  }
}

TEST(CartesianKinds, StacksAndHundredPercentShares) {
  // The stacked column sample's quarters and the stacked line sample's categories.
  const std::vector<std::vector<double>> quarters{
      {50, 55, 72, 65}, {80, 75, 70, 60}, {35, 45, 55, 52}, {65, 50, 70, 65}};
  const std::vector<std::vector<double>> costs{{55, 40, 45, 48}, {33, 45, 54, 28}};
  // One list per series, refilled for each chart that is built.
  std::vector<std::vector<Value>> lists(4);
  // Each row of the table is a category and each column a series, so series k gathers the k-th
  // number of every row.
  const auto chartOf = [&](SeriesType type, const std::vector<std::vector<double>>& rows, double max) {
    // Plain stacks get an axis from -10, which shows that they are built up from zero and not from
    // the lower edge of the plot.
    CartesianChart c =
        plainChart(type == SeriesType::StackedColumn100 || type == SeriesType::StackedLine100 ? 0 : -10, max);
    for (std::size_t k = 0; k < 4; ++k) {
      lists[k].clear();
      for (std::size_t r = 0; r < rows.size(); ++r) lists[k].push_back({QString::number(r), rows[r][k]});
      c.series.push_back(valueSeries(type, lists[k], kBlue));
    }
    return c;
  };
  struct Case {
    SeriesType type;
    const std::vector<std::vector<double>>* rows;
    double max;
    int row;
    double top;
  };
  // For plain stacks the expected top is the row's sum: 80 + 75 + 70 + 60 = 285 for the second
  // quarter, 35 + 45 + 55 + 52 = 187 for the third, and 55 + 40 + 45 + 48 = 188 for the first cost
  // row. With shares, every full stack ends at 100.
  const Case cases[] = {
      {SeriesType::StackedColumn, &quarters, 300, 1, 285},                                                     // "Q2"
      {SeriesType::StackedColumn, &quarters, 300, 2, 187},    {SeriesType::StackedLine, &costs, 200, 0, 188},  // "Food"
      {SeriesType::StackedColumn100, &quarters, 100, 1, 100}, {SeriesType::StackedColumn100, &quarters, 100, 2, 100},
      {SeriesType::StackedLine100, &costs, 100, 0, 100},
  };
  for (const Case& k : cases) {
    const CartesianChart c = chartOf(k.type, *k.rows, k.max);
    // Series 3 is the last of four, so its top is the top of the whole stack.
    EXPECT_NEAR(placed(c, 3, k.row).top, k.top, 0.5) << int(k.type) << " row " << k.row;
    EXPECT_LT(k.top, k.max + 0.01);
    if (isStacked100Type(k.type)) {
      // Each part is its share of the row's sum; the labels still read the values themselves.
      const std::vector<double>& row = (*k.rows)[std::size_t(k.row)];
      const double sum = row[0] + row[1] + row[2] + row[3];
      // The first series starts at zero, so its top equals its own share: 80 of 285 is about 28.1,
      // while its text still reads "80".
      EXPECT_NEAR(placed(c, 0, k.row).top, row[0] / sum * 100, 0.5);
      EXPECT_EQ(placed(c, 0, k.row).text, QString::number(row[0]));
    }
  }
  // "Wastage" below zero: negative values stack downward from zero.
  std::vector<Value> apple{{"Jan", 6}}, orange{{"Jan", 6}}, wastage{{"Jan", -1}};
  CartesianChart bars = plainChart(-5, 20);
  for (const auto* list : {&apple, &orange, &wastage})
    bars.series.push_back(valueSeries(SeriesType::StackedBar, *list, kBlue));
  EXPECT_NEAR(placed(bars, 1, 0).top, 12, 0.5);
  // The two positive parts reach 6 + 6 = 12. One common running sum would put the negative part at
  // 11 instead of -1.
  EXPECT_NEAR(placed(bars, 2, 0).top, -1, 0.5);
}

TEST(CartesianKinds, WaterfallSumsAreRunningTotals) {
  struct Case {
    std::vector<Value> values;
    double intermediate, total;
  };
  // Sum rows carry no value of their own, just the flag that makes the chart work one out. They
  // stand at index 4 and 7, which the checks below rely on.
  const auto year = [](double income, double sales, double research, double revenue, double expense, double tax) {
    return std::vector<Value>{{"Income", income},
                              {"Sales", sales},
                              {"Research", research},
                              {"Revenue", revenue},
                              {"Balance", std::nullopt, {}, true},
                              {"Expense", expense},
                              {"Tax", tax},
                              {"Profit", std::nullopt, {}, false, true}};
  };
  // Both sums count from the start: 4700 - 1100 - 700 + 1200 = 4100, then 4100 - 400 - 800 = 2900.
  // The intermediate sum neither resets the total nor is added to it again.
  const Case cases[] = {
      {year(4700, -1100, -700, 1200, -400, -800), 4100, 2900},
      {year(46, -14, -9, 15, -13, -8), 38, 17},
      {year(47, -15, -8, 10, -14, -9), 34, 11},
      {year(51, -16, -11, 19, -15, -9), 43, 19},
  };
  const QColor sum(0x4F, 0x81, 0xBC);
  for (const Case& k : cases) {
    // The first case is in the thousands and needs its own axis and tolerance. With at most 300
    // pixels for 5000 units one pixel is worth over 16 units, so a tolerance of 5 asks for a
    // position finer than whole pixels.
    const bool large = k.total > 100;
    CartesianChart c = plainChart(0, large ? 5000 : 60);
    CartesianSeries s = valueSeries(SeriesType::Waterfall, k.values, QColor(0x00, 0xBD, 0xAE));
    s.negativePointsColor = QColor(0xE5, 0x65, 0x90);
    s.intermediateSumColor = s.totalSumColor = sum;
    c.series.push_back(s);
    EXPECT_EQ(placed(c, 0, 4).text, QString::number(k.intermediate));
    EXPECT_EQ(placed(c, 0, 7).text, QString::number(k.total));
    EXPECT_NEAR(placed(c, 0, 4).top, k.intermediate, large ? 5 : 0.1);
    EXPECT_NEAR(placed(c, 0, 7).top, k.total, large ? 5 : 0.1);
    // Follows the bars' ends to make sure that none leaves the axis range, where it would be cut
    // off. Sum rows add nothing.
    double running = 0;
    for (const Value& v : k.values) {
      running += v.y.value_or(0);
      EXPECT_GE(running, 0);
      EXPECT_LE(running, large ? 5000 : 60);
    }
    // The sum bars in their colour, half way up.
    const QImage image = render(c);
    const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    // Half the final total lies inside both sum bars, because the intermediate sum is the larger
    // one in every case: 1450 is below 2900 and 4100.
    for (int i : {4, 7})
      EXPECT_TRUE(near(image, QPointF(scene.xScale().toPx(i), scene.yScale().toPx(k.total / 2)), sum, 10)) << i;
  }
}

TEST(CartesianKinds, SplineRangeAreaBordersTheHighAndLowLinesOnly) {
  const std::vector<Value> values{
      {"A", 0, {}, false, false, 30, 70}, {"B", 0, {}, false, false, 20, 80}, {"C", 0, {}, false, false, 30, 70}};
  CartesianChart c = plainChart(0, 100);
  c.primaryXAxis.labelPlacement = LabelPlacement::OnTicks;
  CartesianSeries s = valueSeries(SeriesType::SplineRangeArea, values, kBlue);
  s.borderColor = kRed;
  s.borderWidth = 3;
  c.series.push_back(s);
  const QImage image = render(c);
  saveArtefact(image, "spline_range_area");
  EXPECT_TRUE(near(image, px(c, 1, 50), kBlue)) << "filled between the lines";
  EXPECT_TRUE(near(image, px(c, 1, 80), kRed)) << "the high line";
  EXPECT_TRUE(near(image, px(c, 1, 20), kRed)) << "the low line";
  const QPointF side = px(c, 0, 50);
  // A border 3 pixels wide centred on the side would reach 1.5 pixels inward and cover the pixel
  // at 1; at 3 pixels only the fill is left.
  EXPECT_FALSE(near(image, side + QPointF(1, 0), kRed)) << "no border up the side";
  EXPECT_TRUE(near(image, side + QPointF(3, 0), kBlue));
}

TEST(CartesianKinds, TrackballLabelsFromTheCallbackWithoutALine) {
  const std::vector<Value> values{{"A", 20}, {"B", 50}, {"C", 70}};
  CartesianChart c = plainChart(0, 100);
  c.series.push_back(valueSeries(SeriesType::Line, values, kBlue));
  c.trackball = TrackballBehavior();
  c.trackball->lineType = TrackballLineType::None;
  // The colour is set although no line is wanted: if one were drawn, the green would show up in
  // the count below.
  c.trackball->lineColor = kGreen;
  c.trackball->canShowMarker = false;
  c.onTrackballPositionChanging = [](TrackballArgs& a) { a.label = a.header + " : " + a.label; };
  ChartView view;
  view.setClock(std::make_shared<ManualClock>());
  view.resize(400, 300);
  view.setChart(c);
  const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // Clicks 4 pixels beside B and away from its height, so the trackball has to pick the nearest
  // point instead of needing an exact hit.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(int(scene.xScale().toPx(1)) + 4, 40));
  EXPECT_EQ(view.trackballTexts(), QStringList{"B : 50"});
  const QImage shown = view.grab().toImage();
  EXPECT_EQ(count(shown, kGreen, {}, 20), 0) << "no trackball line";
}

TEST(CartesianKinds, ATouchDownInOneChartHidesAnothersTooltip) {
  const std::vector<Value> values{{"A", 20}, {"B", 50}};
  CartesianChart first = plainChart(0, 100), second = plainChart(0, 100);
  first.series.push_back(valueSeries(SeriesType::Column, values, kBlue));
  second.series.push_back(valueSeries(SeriesType::Column, values, kRed));
  // The behaviour is copied into the chart and into the other chart's callback, so the test works
  // only if all copies reach the same tooltip.
  const TooltipBehavior secondTooltip;
  second.tooltip = secondTooltip;
  first.onChartTouchInteractionDown = [secondTooltip](QPointF) { secondTooltip.hide(); };
  ChartView a, b;
  for (ChartView* v : {&a, &b}) v->setClock(std::make_shared<ManualClock>()), v->resize(400, 300);
  a.setChart(first);
  b.setChart(second);
  // Comes after setChart, since the view has to hold the chart before its tooltip can be shown.
  secondTooltip.show(0, 1);
  ASSERT_TRUE(b.isTooltipShown());
  // Only the press is sent before the check, so the tooltip must go at touch down and not at the
  // release.
  QTest::mousePress(&a, Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_FALSE(b.isTooltipShown());
  QTest::mouseRelease(&a, Qt::LeftButton, {}, QPoint(200, 150));
}

TEST(CartesianKinds, StackedLineShowsItsTrackballAndNoTooltip) {
  std::vector<std::vector<Value>> lists{{{"Food", 55}}, {{"Food", 40}}, {{"Food", 45}}, {{"Food", 48}}};
  CartesianChart c = plainChart(0, 200);
  for (const auto& list : lists) {
    c.series.push_back(valueSeries(SeriesType::StackedLine, list, kBlue));
    // The size is read after the series has been added, so the names run from S1 to S4.
    c.series.back().name = QString("S%1").arg(c.series.size());
  }
  c.trackball = TrackballBehavior();
  ChartView view;
  view.setClock(std::make_shared<ManualClock>());
  view.resize(400, 300);
  view.setChart(c);
  // The single category sits in the middle of its axis, near the centre of the view.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 150));
  // Each label shows the series' own value and not the height it is stacked to: S2 reads 40, not
  // 95.
  EXPECT_EQ(view.trackballTexts(), (QStringList{"S1\nFood : 55", "S2\nFood : 40", "S3\nFood : 45", "S4\nFood : 48"}));
  EXPECT_FALSE(view.isTooltipShown());
}

TEST(CartesianKinds, DenseAreasFillToTheirEdgesAndDenseDashesKeepGaps) {
  // 20,000 points in a plot of about 350 pixels: the reduced, per-column drawing.
  std::vector<double> ys(20000);
  // The values stay between 30 and 56. The slow wave moves the edge, and the remainder makes
  // neighbouring points differ, so each pixel column covers some 57 points of unequal height.
  for (std::size_t i = 0; i < ys.size(); ++i) ys[i] = 40 + 10 * std::sin(double(i) / 2000) + double(i % 7);
  const auto dense = [&](SeriesType type) {
    CartesianChart c;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    CartesianSeries s(type);
    s.bind(ys).x([](double, int i) { return i; }).y([](double y, int) { return y; });
    s.color = kBlue;
    s.animationDuration = 0;
    c.series.push_back(s);
    return c;
  };
  for (SeriesType type :
       {SeriesType::Area, SeriesType::StepArea, SeriesType::StackedArea, SeriesType::StackedArea100}) {
    CartesianChart c = dense(type);
    // A single series is always 100 percent of its stack, so the axis has to go past 100 to leave
    // something empty above.
    if (type == SeriesType::StackedArea100) c.primaryYAxis.maximum = 120;
    const QImage image = render(c);
    saveArtefact(image, QString("dense_%1").arg(int(type)));
    const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const double top = type == SeriesType::StackedArea100 ? 100 : 30;  // below every value
    const double x = scene.xScale().toPx(10500);                       // clear of the grid lines
    EXPECT_TRUE(near(image, QPointF(x, scene.yScale().toPx(top / 2)), kBlue)) << int(type) << " filled";
    // At 10500 the wave stands at about 31.4 and the remainder adds at most 6, so 48 is above the
    // area there. For the shares the probe is at 118, between the full stack and the axis' end at
    // 120.
    EXPECT_TRUE(near(image, QPointF(x, scene.yScale().toPx(top + 18)), Qt::white, 10)) << int(type) << " empty above";
  }
  CartesianChart dashed = dense(SeriesType::Line);
  dashed.series[0].dashArray = {10, 10};
  const QImage image = render(dashed);
  const CartesianScene scene(dashed, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  int columns = 0, inked = 0;
  // Counts the plot's pixel columns and those with blue at any height, since the dense line moves
  // up and down within a column.
  for (int x = int(scene.plotRect().left()) + 2; x < int(scene.plotRect().right()) - 2; ++x, ++columns) {
    bool any = false;
    for (int y = int(scene.plotRect().top()); y < int(scene.plotRect().bottom()) && !any; ++y)
      any = near(image.pixel(x, y), kBlue);
    inked += any;
  }
  EXPECT_GT(inked, columns / 3);
  // Dashes and gaps of equal length ink about half the columns. If the pattern began anew in each
  // column, every one would start with ink and the gaps would close.
  EXPECT_LT(inked, columns * 2 / 3) << "gaps between the dashes";
}
