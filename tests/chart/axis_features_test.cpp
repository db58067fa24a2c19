/*
 * Checks axes, and the markers, labels, bands and annotations placed by them, on small charts. A
 * test usually sets up a plain chart and builds a CartesianScene from it to learn where values
 * fall in pixels; where colours matter it also renders the same chart and probes the image at
 * those places. Scene and image must therefore be made from the same chart at the same size. The
 * date axis tests build an AxisScale directly, and the animation test drives a ChartView with a
 * clock it moves by hand.
 */
#include <QLinearGradient>
#include <chart/series/segment.h>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>

#include <cmath>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

struct FeaturePoint {
  double x;
  std::optional<double> y;
};

// The series reads the caller's vector rather than a copy of its own: the axis animation test
// changes its points after binding and expects the chart to follow. So points must outlive the
// series. The zero animation duration keeps a picture from depending on when it is taken.
CartesianSeries xyOver(SeriesType type, const std::vector<FeaturePoint>& points) {
  CartesianSeries s(type);
  s.bind(points).x([](const FeaturePoint& p, int) { return p.x; }).y([](const FeaturePoint& p, int) { return p.y; });
  s.animationDuration = 0;
  return s;
}

// Without border and grid lines on a white ground, a coloured pixel found by a test comes from the
// part under test and not from the chart's frame.
CartesianChart plain() {
  CartesianChart c;
  c.plotAreaBorderWidth = 0;
  c.backgroundColor = Qt::white;
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.majorGridLines.width = 0;
  return c;
}

// The default size is the one that goes with render(c) when no size is given; a test that passes
// another size here passes it to render as well.
CartesianScene scene(const CartesianChart& c, QSizeF size = {400, 300}) {
  return CartesianScene(c, QRectF(QPointF(), size), Theme::light(), nullptr);
}

QStringList labelTexts(const AxisScale& s) {
  QStringList texts;
  for (const AxisLabel& l : s.labels()) texts << l.text;
  return texts;
}

}  // namespace

TEST(LogarithmicAxis, EqualRatiosTakeEqualHeightsAndLabelsArePlainPowers) {
  // The smallest value lies between 100 and 1000 and the largest between 1000000 and 10000000, so
  // the axis widens to the whole powers 100 and 10000000.
  const std::vector<FeaturePoint> pts{{0, 200}, {1, 400}, {2, 2000}, {3, 4000}, {4, 1500000}};
  for (bool inversed : {false, true}) {
    CartesianChart c = plain();
    c.primaryYAxis = Axis(AxisKind::Logarithmic);
    c.primaryYAxis.inversed = inversed;
    c.primaryYAxis.interval = 1;
    c.primaryYAxis.minorTicksPerInterval = 4;
    c.series.push_back(xyOver(SeriesType::Line, pts));
    const CartesianScene sc = scene(c);
    const AxisScale& y = sc.yScale();
    // Both pairs have the ratio 2, so they must lie equally far apart although their differences
    // are 200 and 2000.
    EXPECT_NEAR(y.toPx(400) - y.toPx(200), y.toPx(4000) - y.toPx(2000), 1e-6);
    // One power per label, from 100 to 10000000, each the same distance from the next.
    EXPECT_EQ(labelTexts(y), (QStringList{"100", "1000", "10000", "100000", "1000000", "10000000"}));
    const double step = y.toPx(1000) - y.toPx(100);
    EXPECT_NEAR(y.toPx(1000000) - y.toPx(100000), step, 1e-6);
    // Pixels count downwards, so the usual axis has a negative step from 100 to 1000 and only the
    // inversed one a positive step.
    EXPECT_EQ(inversed, step > 0) << "an inversed axis grows downwards";
    EXPECT_NEAR(y.fromPx(y.toPx(4000)), 4000, 1e-6);
    // Minor ticks between powers at equal steps of value.
    ASSERT_GE(y.minorLines().size(), 4u);
    // Four minor ticks cut 100 to 1000 into five parts of 900 / 5 = 180, giving 280, 460, 640 and
    // 820.
    EXPECT_DOUBLE_EQ(y.minorLines()[0], 280);
    EXPECT_DOUBLE_EQ(y.minorLines()[3], 820);
  }
}

TEST(DateAxis, StepsByEachIntervalType) {
  struct Case {
    DateIntervalType type;
    QDateTime from, to;
    QDateTime second;  // the second tick
  };
  const QDate day(2015, 1, 1);
  // A date with an empty time means midnight in Qt. The hours run past midnight, the minutes past
  // a full hour and the milliseconds past a full second, so the ticks have to carry over into the
  // next larger unit.
  const Case cases[] = {
      {DateIntervalType::Years, QDateTime(QDate(2015, 1, 1), {}), QDateTime(QDate(2020, 1, 1), {}),
       QDateTime(QDate(2016, 1, 1), {})},
      {DateIntervalType::Months, QDateTime(QDate(2015, 1, 1), {}), QDateTime(QDate(2015, 6, 1), {}),
       QDateTime(QDate(2015, 2, 1), {})},
      {DateIntervalType::Hours, QDateTime(day, QTime(23, 0)), QDateTime(day.addDays(1), QTime(4, 0)),
       QDateTime(day.addDays(1), QTime(0, 0))},
      {DateIntervalType::Minutes, QDateTime(day, QTime(10, 58)), QDateTime(day, QTime(11, 3)),
       QDateTime(day, QTime(10, 59))},
      {DateIntervalType::Milliseconds, QDateTime(day, QTime(1, 1, 58, 998)), QDateTime(day, QTime(1, 1, 59, 3)),
       QDateTime(day, QTime(1, 1, 58, 999))},
  };
  for (const Case& k : cases) {
    Axis a(AxisKind::DateTime);
    a.intervalType = k.type;
    a.interval = 1;
    AxisData d;
    // The axis works on milliseconds since the epoch as doubles, which hold such whole numbers
    // exactly.
    d.add(double(k.from.toMSecsSinceEpoch()));
    d.add(double(k.to.toMSecsSinceEpoch()));
    AxisScale s;
    s.build(a, d, 400, false, QLocale(QLocale::English, QLocale::UnitedStates));
    // An assertion that ends the test, because the next line reads the second tick.
    ASSERT_GE(s.majorLines().size(), 2u) << int(k.type);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(s.majorLines()[1])), k.second) << int(k.type);
    EXPECT_EQ(s.labels().size(), s.majorLines().size());
  }
}

TEST(DateAxis, LiteralPatternsAndSkeletonsFormatLabels) {
  Axis a(AxisKind::DateTime);
  a.intervalType = DateIntervalType::Hours;
  a.interval = 1;
  AxisData d;
  d.add(double(QDateTime(QDate(2020, 12, 2), QTime(8, 0)).toMSecsSinceEpoch()));
  d.add(double(QDateTime(QDate(2020, 12, 2), QTime(9, 0)).toMSecsSinceEpoch()));
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  a.dateFormat = "Hm";
  AxisScale s;
  s.build(a, d, 400, false, us);
  EXPECT_EQ(s.labels().front().text, "08:00");
  // dateFormat is still "Hm" here, so the second label shows that a literal pattern wins over a
  // skeleton. The newline in the pattern is kept and gives a label of two lines.
  a.datePattern = "MM/dd/yy\nh:mm a";
  // Builds into the same scale again; the first label must be the new one and not one left from
  // the earlier build.
  s.build(a, d, 400, false, us);
  EXPECT_EQ(s.labels().front().text, "12/02/20\n8:00 AM");
}

TEST(CategoryAxis, ArrangedByIndexSlotsJoinTheirTexts) {
  const std::vector<Pt> first{{"Myanmar", 7.3}, {"India", 7.9}, {"Bangladesh", 6.8}};
  const std::vector<Pt> second{{"Poland", 2.7}, {"Australia", 2.5}, {"Singapore", 2}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  // By index, the n-th points of both series share slot n, so 3 slots carry 6 names. By text, no
  // name occurs twice and the same points need 6 slots.
  c.primaryXAxis.arrangeByIndex = true;
  c.series = {over(CartesianSeries(SeriesType::Column), first), over(CartesianSeries(SeriesType::Column), second)};
  const CartesianScene sc = scene(c, {800, 300});
  EXPECT_EQ(labelTexts(sc.xScale()), (QStringList{"Myanmar, Poland", "India, Australia", "Bangladesh, Singapore"}));
  c.primaryXAxis.arrangeByIndex = false;
  EXPECT_EQ(scene(c, {800, 300}).xScale().labels().size(), 6u) << "by text, each country its own slot";
}

TEST(Sorting, OrdersPointsByTheirMappedKey) {
  // The keys run 597, 599, 601, 632, 828 from B through D, C and E to A, an order that neither the
  // names nor the data order would give.
  const std::vector<Pt> pts{{"A", 828}, {"B", 597}, {"C", 601}, {"D", 599}, {"E", 632}};
  struct Case {
    SortingOrder order;
    QStringList categories;
  };
  const Case cases[] = {{SortingOrder::None, {"A", "B", "C", "D", "E"}},
                        {SortingOrder::Ascending, {"B", "D", "C", "E", "A"}},
                        {SortingOrder::Descending, {"A", "E", "C", "D", "B"}}};
  for (const Case& k : cases) {
    CartesianChart c = plain();
    c.primaryXAxis = Axis(AxisKind::Category);
    CartesianSeries s(SeriesType::Bar);
    s.bind(pts)
        .x([](const Pt& p, int) { return p.x; })
        .y([](const Pt& p, int) { return p.y; })
        .sortKey([](const Pt& p, int) { return *p.y; });
    s.sortingOrder = k.order;
    c.series.push_back(s);
    EXPECT_EQ(labelTexts(scene(c, {400, 400}).xScale()), k.categories) << int(k.order);
  }
}

TEST(DateTimeCategoryAxis, GivesEveryPointAnEqualSlotInDataOrder) {
  struct Dated {
    QDateTime at;
    double value;
  };
  // The dates lie 3 and 7 days apart. A true time axis would space them unevenly, whereas here
  // positions 0, 1 and 2 are slot numbers.
  const std::vector<Dated> pts{{QDateTime(QDate(2020, 12, 2), QTime(21, 0)), 30},
                               {QDateTime(QDate(2020, 12, 5), QTime(12, 16)), 13},
                               {QDateTime(QDate(2020, 12, 12), QTime(21, 0)), 24}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::DateTimeCategory);
  c.primaryXAxis.datePattern = "MM/dd";
  CartesianSeries s(SeriesType::Column);
  s.bind(pts).x([](const Dated& d, int) { return d.at; }).y([](const Dated& d, int) { return d.value; });
  c.series.push_back(s);
  const CartesianScene sc = scene(c);
  EXPECT_EQ(labelTexts(sc.xScale()), (QStringList{"12/02", "12/05", "12/12"}));
  EXPECT_NEAR(sc.xScale().toPx(1) - sc.xScale().toPx(0), sc.xScale().toPx(2) - sc.xScale().toPx(1), 1e-9);
}

TEST(ExtraAxes, ASeriesIsScaledByTheAxisItNames) {
  const std::vector<FeaturePoint> pts{{0, 68}, {1, 100}};
  CartesianChart c = plain();
  // On this axis 100 would lie at twice the plot's height, out of sight, so a marker at the top
  // proves that the other axis was used.
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 50;
  Axis f;
  f.name = "yAxis1";
  f.opposedPosition = true;
  f.minimum = 40;
  f.maximum = 100;
  c.axes.push_back(f);
  CartesianSeries line = xyOver(SeriesType::Line, pts);
  // Must match the name given to the extra axis above, as this text is what ties the series to it.
  line.yAxisName = "yAxis1";
  line.color = kBlue;
  line.marker.visible = true;
  line.marker.color = kBlue;
  c.series.push_back(line);
  const CartesianScene sc = scene(c);
  const QImage image = render(c);
  // 100 on the right-hand axis is the plot's top, though it is past the primary axis' 50.
  EXPECT_TRUE(near(image, {sc.xScale().toPx(1) - 3, sc.plotRect().top() + 2}, kBlue, 80));
  EXPECT_LT(sc.plotRect().right(), 380) << "room for the opposed axis";
}

TEST(PlotBands, CategoryBandsCoverTheirSlotsUnderTheSeries) {
  std::vector<Pt> pts;
  for (int i = 0; i < 11; ++i) pts.push_back({QString::number(i), 20});
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 40;
  const QColor colors[] = {kRed, kGreen, kBlue};
  // Slots are centred on whole numbers and reach half a unit to each side. The band from -0.5 to
  // 1.5 thus covers categories 0 and 1, the next one 2 to 7 and the last 8 to 10.
  const double edges[] = {-0.5, 1.5, 7.5, 10.5};
  for (int i = 0; i < 3; ++i) {
    PlotBand b;
    b.start = edges[i], b.end = edges[i + 1], b.color = colors[i];
    c.primaryXAxis.plotBands.push_back(b);
  }
  CartesianSeries line = over(CartesianSeries(SeriesType::Line), pts);
  line.color = Qt::black;
  line.animationDuration = 0;
  c.series.push_back(line);
  const CartesianScene sc = scene(c);
  const QImage image = render(c);
  const QRectF plot = sc.plotRect();
  // A quarter down from the top is the value 30 on an axis of 0 to 40, clear of the series line,
  // which runs at 20.
  const int row = int(plot.top() + plot.height() / 4);
  for (int x = int(plot.left()) + 1; x < int(plot.right()) - 1; ++x) {
    // Takes the middle of the pixel, the same point that is probed below.
    const double v = sc.xScale().fromPx(x + 0.5);
    const QColor& expected = v < 1.5 ? kRed : v < 7.5 ? kGreen : kBlue;
    // A pixel right at the edge of two bands may show a mix of both colours, so it is passed over.
    if (std::abs(v - 1.5) < 0.02 || std::abs(v - 7.5) < 0.02) continue;
    ASSERT_TRUE(near(image, {x + 0.5, double(row)}, expected, 10)) << "x " << x;
  }
  // The value 20 is half of 40, so the line runs through the plot's centre.
  EXPECT_TRUE(near(image, sc.plotRect().center(), Qt::black, 120)) << "the line over the bands";
}

TEST(AxisCrossing, BothAxisLinesRunThroughTheOrigin) {
  const std::vector<FeaturePoint> pts{{-7, -3}, {7, 3}};
  CartesianChart c = plain();
  for (Axis* a : {&c.primaryXAxis, &c.primaryYAxis}) {
    // With a range as wide below zero as above it, the origin falls on the centre of the plot.
    a->minimum = -8, a->maximum = 8, a->interval = 2, a->crossesAt = 0;
    a->axisLine.color = kRed;
    a->axisLine.width = 2;
  }
  c.series.push_back(xyOver(SeriesType::Line, pts));
  // White on white, so the series cannot pass for one of the red axis lines.
  c.series.back().color = Qt::white;
  const CartesianScene sc = scene(c, {400, 400});
  const QImage image = render(c, {400, 400});
  const QPointF centre = sc.plotRect().center();
  EXPECT_NEAR(sc.xScale().toPx(0), centre.x(), 0.5);
  EXPECT_NEAR(sc.yScale().toPx(0), centre.y(), 0.5);
  // Probed 40 pixels away from the crossing, where only one of the two lines can give the red.
  EXPECT_TRUE(near(image, centre + QPointF(40, 0), kRed, 60)) << "the x axis line";
  EXPECT_TRUE(near(image, centre + QPointF(0, 40), kRed, 60)) << "the y axis line";
}

TEST(Gradients, AShaderSpansTheSeriesAreaAndAGradientEachColumn) {
  const std::vector<Pt> pts{{"Jan", 4.3}, {"Jul", 17.8}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 25;
  CartesianSeries s = over(CartesianSeries(SeriesType::Column), pts);
  s.animationDuration = 0;
  // The gradient is laid over the area handed in, not over a single column, so colour depends on
  // height in the plot alone.
  s.onCreateShader = [](const QRectF& area) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setStops({{0, kRed}, {1, kBlue}});
    return QBrush(g);
  };
  c.series.push_back(s);
  const CartesianScene sc = scene(c);
  const QImage image = render(c);
  // At one height both columns show the same colour of the one gradient.
  const double y = sc.yScale().toPx(2);
  // The value 2 is below both column tops, 4.3 and 17.8, so both pixels lie inside a column.
  EXPECT_EQ(image.pixel(int(sc.xScale().toPx(0)), int(y)), image.pixel(int(sc.xScale().toPx(1)), int(y)));
  // A series gradient instead stretches over each column: its top is the first stop.
  c.series[0].onCreateShader = nullptr;
  // These are fractions of the shape being filled, not pixels: from the middle of its top edge to
  // the middle of its bottom edge.
  QLinearGradient own(0.5, 0, 0.5, 1);
  own.setStops({{0, kRed}, {1, kBlue}});
  c.series[0].gradient = own;
  const QImage each = render(c);
  // One pixel below the column's top. Under the shared gradient this short column would be far
  // from red here, as its top is at 4.3 of 25.
  EXPECT_TRUE(near(each, {sc.xScale().toPx(0), sc.yScale().toPx(4.3) + 1}, kRed, 30));
  EXPECT_TRUE(near(each, {sc.xScale().toPx(1), sc.yScale().toPx(17.8) + 1}, kRed, 30));
}

TEST(Markers, RenderCallbackAndRendererRecolourThem) {
  const std::vector<FeaturePoint> pts{{0, 1}, {1, 2}, {2, 3}};
  CartesianChart c = plain();
  // Ranges one unit wider than the data on each side keep the markers clear of the plot's edges.
  c.primaryXAxis.minimum = -1, c.primaryXAxis.maximum = 3;
  c.primaryYAxis.minimum = 0, c.primaryYAxis.maximum = 4;
  CartesianSeries s = xyOver(SeriesType::Line, pts);
  s.color = Qt::white;
  s.marker.visible = true;
  s.marker.width = s.marker.height = 12;
  s.marker.borderColor = kRed;
  c.series.push_back(s);
  c.onMarkerRender = [](MarkerRenderArgs& a) { a.color = a.pointIndex == 1 ? kGreen : kBlue; };
  const CartesianScene sc = scene(c);
  // The expected centre of a marker, taken from the scene; it reads y without a test, so the point
  // must have one.
  const auto at = [&](int i) { return QPointF(sc.xScale().toPx(pts[i].x), sc.yScale().toPx(*pts[i].y)); };
  const QImage image = render(c);
  EXPECT_TRUE(near(image, at(0), kBlue, 30));
  EXPECT_TRUE(near(image, at(1), kGreen, 30));
  struct Painter : SeriesRenderer {
    void drawDataMarker(int index, QPainter& p, MarkerPaint& m) override {
      // The fill arrives here with the callback's colour already in it. Only index 2 is changed,
      // so marker 1 must still be green after the base class has drawn it.
      m.fill = index == 2 ? kRed : m.fill;
      SeriesRenderer::drawDataMarker(index, p, m);
    }
  };
  c.series[0].onCreateRenderer = [] { return std::make_shared<Painter>(); };
  const QImage overridden = render(c);
  EXPECT_TRUE(near(overridden, at(2), kRed, 30));
  EXPECT_TRUE(near(overridden, at(1), kGreen, 30)) << "the default drawing still applies";
}

TEST(EmptyPoints, ZeroModeKeepsTheCategoryInTheEmptyPointColour) {
  // The missing value in the middle must keep its slot, or Bolivia would move up to position 1.
  const std::vector<Pt> pts{{"China", 0.5}, {"Brazil", std::nullopt}, {"Bolivia", 1.5}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  CartesianSeries s = over(CartesianSeries(SeriesType::Line), pts);
  s.emptyPointMode = EmptyPointMode::Zero;
  s.emptyPointColor = kGreen;
  s.marker.visible = true;
  s.marker.width = s.marker.height = 12;
  s.animationDuration = 0;
  c.series.push_back(s);
  const CartesianScene sc = scene(c);
  EXPECT_EQ(labelTexts(sc.xScale()), (QStringList{"China", "Brazil", "Bolivia"}));
  // Two pixels above the zero line is well inside a marker 12 pixels high that is centred on it.
  EXPECT_TRUE(near(render(c), {sc.xScale().toPx(1), sc.yScale().toPx(0) - 2}, kGreen, 40));
}

TEST(DataLabels, BuilderContentStandsWhereTheTextWouldMovedByTheOffset) {
  const std::vector<Pt> pts{{"A", 50}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 100;
  CartesianSeries s = over(CartesianSeries(SeriesType::Column), pts);
  s.color = kBlue;
  s.animationDuration = 0;
  s.dataLabel.visible = true;
  s.dataLabel.alignment = LabelAlignment::Outer;
  s.dataLabel.offset = QPointF(0, -40);
  s.dataLabel.builder = [](const DataLabelBuildArgs&) {
    // The content states its size, and the painter then gets the rectangle chosen for it. At 20
    // pixels high its centre lies 10 pixels from its lower edge.
    return PaintedContent{QSizeF(20, 20), [](QPainter& p, const QRectF& r) { p.fillRect(r, kRed); }};
  };
  c.series.push_back(s);
  const CartesianScene sc = scene(c);
  const QImage image = render(c);
  const QPointF top(sc.xScale().toPx(0), sc.yScale().toPx(50));
  // Above the column by the label margin and half its height, then 40 further up.
  EXPECT_TRUE(near(image, top - QPointF(0, 5 + 10 + 40), kRed, 30));
  // The moved content covers 45 to 65 pixels above the column, so the place at 15, where it would
  // stand without the offset, must be free of red.
  EXPECT_FALSE(near(image, top - QPointF(0, 5 + 10), kRed, 30));
}

TEST(Annotations, DataPositionsFollowTheCategoryAcrossSizes) {
  const std::vector<Pt> pts{{"Brenmo", 90}, {"Chelk", 60}, {"Lumest", 51}, {"Tavik", 50}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 120;
  c.series.push_back(over(CartesianSeries(SeriesType::Column), pts));
  CartesianChartAnnotation a;
  a.coordinateUnit = CoordinateUnit::Point;
  a.xValue = QStringLiteral("Lumest");
  // Well above the column's own value of 51, so the mark stands on the white ground.
  a.y = 85;
  a.size = QSizeF(20, 20);
  a.paint = [](QPainter& p, const QRectF& r) { p.fillRect(r, kRed); };
  c.annotations.push_back(a);
  // Data coordinates have to be turned into pixels anew for each size, and the place is read from
  // a scene of that same size.
  for (QSize size : {QSize(400, 300), QSize(700, 500)}) {
    const CartesianScene sc = scene(c, size);
    // "Lumest" is the third category and so has the position 2.
    const QPointF at(sc.xScale().toPx(2), sc.yScale().toPx(85));
    const QImage image = render(c, size);
    EXPECT_TRUE(near(image, at, kRed, 20)) << size.width();
    // The mark reaches 10 pixels from its centre each way, so 8 and 8 is still inside it. A mark
    // hung by its top left corner would pass this probe but fail less surely at the first, which
    // lies on that corner.
    EXPECT_TRUE(near(image, at + QPointF(8, 8), kRed, 20)) << "centred there";
  }
}

TEST(AxisAnimation, ARangeChangeMovesOnTheClock) {
  std::vector<FeaturePoint> pts{{4, 50}, {16, 60}};
  CartesianChart c = plain();
  c.enableAxisAnimation = true;
  c.primaryXAxis.interval = 2;
  c.series.push_back(xyOver(SeriesType::Line, pts));
  ChartView view;
  const auto clock = std::make_shared<ManualClock>();
  // Set before the first chart, so time in the view moves only when the test advances it.
  view.setClock(clock);
  view.resize(400, 300);
  view.setChart(c);
  const auto first = view.shownAxisRange(true);
  EXPECT_DOUBLE_EQ(first.first, 4);
  EXPECT_DOUBLE_EQ(first.second, 16);
  // Changes the vector the series is bound to; handing over the same chart again makes the view
  // see the new range.
  pts = {{6, 50}, {18, 60}};
  view.setChart(c);
  EXPECT_DOUBLE_EQ(view.shownAxisRange(true).first, 4) << "starts where it was";
  clock->advance(c.axisAnimationDuration / 2);
  // Half way through, the lower end must lie strictly between the old 4 and the new 6. The exact
  // value depends on the easing, so it is not tested.
  const double mid = view.shownAxisRange(true).first;
  EXPECT_GT(mid, 4);
  EXPECT_LT(mid, 6);
  (void)view.toImage();
  // Together with the half before, this is one and a half durations, past the end of the move.
  clock->advance(c.axisAnimationDuration);
  EXPECT_DOUBLE_EQ(view.shownAxisRange(true).first, 6);
  EXPECT_DOUBLE_EQ(view.shownAxisRange(true).second, 18);
  c.enableAxisAnimation = false;
  pts = {{8, 50}, {20, 60}};
  view.setChart(c);
  // Read without advancing the clock, so the new range must be there at once.
  EXPECT_DOUBLE_EQ(view.shownAxisRange(true).first, 8) << "off: the range jumps";
}

TEST(AxisLabels, MaximumWidthElidesAndTheCallbackSetsTextAndStyle) {
  const std::vector<Pt> pts{{"Royal Clock Tower Hotels", 601}, {"Sky", 828}};
  CartesianChart c = plain();
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryXAxis.maximumLabelWidth = 80;
  c.primaryYAxis.name = "values";
  QStringList names;
  // Runs while the scene lays out its axes and changes the arguments in place. It holds names by
  // reference, so names must live as long as the chart is laid out.
  c.primaryYAxis.onLabelRender = [&](AxisLabelArgs& a) {
    names << a.axisName;
    a.text = "#" + a.text;
    a.textStyle.fontSize = 20;
  };
  c.series.push_back(over(CartesianSeries(SeriesType::Column), pts));
  const CartesianScene sc = scene(c, {800, 300});
  const auto& x = sc.xScale().labels();
  // Leaves half a pixel for rounding above the limit of 80.
  EXPECT_LE(x[0].size.width(), 80.5);
  // U+2026 is the single ellipsis character that stands for the cut part; the short "Sky" fits and
  // stays as it is.
  EXPECT_TRUE(x[0].text.endsWith(QChar(0x2026)));
  EXPECT_EQ(x[1].text, "Sky");
  EXPECT_TRUE(sc.yScale().labels().front().text.startsWith('#'));
  EXPECT_EQ(sc.yScale().labels().front().style.fontSize, 20);
  EXPECT_TRUE(names.contains("values"));
}

// A value axis title longer than a short plot is high shows whole, as far as the chart reaches:
// in a chart a few lines high "Energy in kWh" is not cut to its middle letters.
TEST(AxisTitles, AVerticalTitleLongerThanThePlotShowsWhole) {
  const std::vector<FeaturePoint> pts{{0, 1}, {1, 3}};
  for (const int height : {300, 140, 110}) {
    SCOPED_TRACE(height);
    CartesianChart c = plain();
    c.primaryYAxis.title.text = QStringLiteral("Energy in kWh");
    c.primaryYAxis.title.textStyle.color = kRed;
    c.primaryYAxis.title.textStyle.fontSize = 12;
    c.series.push_back(xyOver(SeriesType::Line, pts));
    // Blue, so that the red counted below belongs to the title.
    c.series.back().color = kBlue;
    const QSize size(400, height);
    const CartesianScene sc = scene(c, size);
    const QImage image = render(c, size);
    // The title's red ink, from its first row to its last: the whole text's length.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < int(sc.plotRect().left()); ++x)
        if (near(image.pixel(x, y), kRed, 60)) {
          top = qMin(top, y);
          bottom = qMax(bottom, y);
        }
    QFont font;
    font.setPixelSize(12);
    // The length of the text along its line, which for a vertical title is the height it needs.
    const int length = QFontMetrics(font).horizontalAdvance(c.primaryYAxis.title.text);
    ASSERT_GE(bottom, 0);
    // The advance includes some blank space around the letters, so 85 percent of it is enough ink.
    // Image rows are device pixels, hence the factor for the pixel ratio.
    EXPECT_GE(bottom - top + 1, length * 0.85 * image.devicePixelRatio()) << "ink " << top << ".." << bottom;
    EXPECT_GE(top, 0);
    EXPECT_LT(bottom, image.height());
  }
}
