/*
 * Draws small charts into images and checks the pixels at places given by the chart's own scales.
 * A test sets up a chart and hands it to lay(), which renders it and builds a scene of the same
 * chart; the test then turns data values into pixel positions with that scene's scales and
 * compares the colours there. Fixed axis ranges keep the expected positions easy to work out by
 * hand. Two of the tests instead draw the same lines or markers in two ways on separate images and
 * compare those, allowing for small differences at anti-aliased edges.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "chart_test_support.h"
#include "core/draw.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// A category x axis without grid lines and a 0..100 value axis with a grid line at 50 only off.
CartesianChart frame() {
  // The value range is fixed so that the data of a test cannot rescale it: a value of 25 stands a
  // quarter of the way up the plot whatever else is drawn. Both grid line widths are 0 so that no
  // line crosses a probed pixel; a test that needs a line turns it on itself.
  CartesianChart c;
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 100;
  c.primaryYAxis.interval = 25;
  c.primaryYAxis.majorGridLines.width = 0;
  return c;
}

// The colour is set explicitly because the pixel checks search for it, and two series in one chart
// can be told apart by nothing else.
CartesianSeries series(SeriesType type, const std::vector<Pt>& pts, const QColor& color) {
  CartesianSeries s = over(CartesianSeries(type), pts);
  s.color = color;
  return s;
}

// xs and ys point into the scene that this struct owns, so they are valid just as long as it is.
// Moving a Laid hands over the unique_ptr and leaves the scene at its address on the heap, which
// is why the two pointers survive a move. A scene held by value would break that.
struct Laid {
  QImage image;
  QRectF plot;
  const AxisScale* xs;
  const AxisScale* ys;
  std::unique_ptr<CartesianScene> scene;
};

Laid lay(const CartesianChart& c) {
  Laid l;
  l.image = render(c);
  // The rectangle has to be the size that render() draws at by default, otherwise the scales would
  // give positions that don't belong to the image.
  l.scene = std::make_unique<CartesianScene>(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  l.plot = l.scene->plotRect();
  l.xs = &l.scene->xScale();
  l.ys = &l.scene->yScale();
  return l;
}

}  // namespace

// With 0 to 100 on the axis, 50 falls on the plot's middle row. Pixel rows count downwards, so mid
// + 3 lies inside the column and mid - 3 above its end. Staying three pixels away keeps the
// anti-aliased edge out of the check.
TEST(CartesianPixels, ColumnOfHalfTheAxisEndsAtThePlotsMiddleRow) {
  const std::vector<Pt> pts{{"A", 50}, {"B", 100}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Column, pts, kBlue));
  const Laid l = lay(c);
  // On a category axis the scale takes the index of the category, so 0 means "A" and gives the
  // centre of its slot.
  const double x = l.xs->toPx(0), mid = l.plot.center().y();
  EXPECT_NEAR(l.ys->toPx(50), mid, 0.5);
  EXPECT_TRUE(near(l.image, {x, mid + 3}, kBlue));
  EXPECT_FALSE(near(l.image, {x, mid - 3}, kBlue));
  // Width 0.7 of the category slot, centred on it.
  const double slot = l.xs->toPx(1) - l.xs->toPx(0);
  // Half of 0.7 is 0.35, so the left edge lies 0.35 of a slot from the centre, between the two
  // probes. A column of width 0.6 would fail the first check and one of width 0.8 the second.
  EXPECT_TRUE(near(l.image, {x - slot * 0.33, mid + 10}, kBlue));
  EXPECT_FALSE(near(l.image, {x - slot * 0.38, mid + 10}, kBlue));
}

TEST(CartesianPixels, HiddenSeriesLeavesNoPixels) {
  const std::vector<Pt> pts{{"A", 40}, {"B", 60}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Column, pts, kBlue));
  c.series.push_back(series(SeriesType::Line, pts, kRed));
  c.series[1].visible = false;
  c.legend.visible = true;
  const Laid l = lay(c);
  // The count is limited to the plot because the legend is on and may use the series colours
  // outside it. The blue count below shows that the visible series was drawn, so that an empty
  // image cannot pass.
  EXPECT_EQ(count(l.image, kRed, l.plot.toRect(), 60), 0);
  EXPECT_GT(count(l.image, kBlue, l.plot.toRect()), 100);
}

// The segments cover 0 to 30 and 30 to 50. The probes at 28 and 32 stand on either side of the
// joint, those at 48 and 53 on either side of the top. If the second series started at zero
// instead, it would end at 20 and the probe at 32 would find no red.
TEST(CartesianPixels, StackedColumnSegmentsStack) {
  const std::vector<Pt> lower{{"A", 30}}, upper{{"A", 20}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::StackedColumn, lower, kBlue));
  c.series.push_back(series(SeriesType::StackedColumn, upper, kRed));
  const Laid l = lay(c);
  const double x = l.xs->toPx(0);
  EXPECT_TRUE(near(l.image, {x, l.ys->toPx(15)}, kBlue));
  EXPECT_TRUE(near(l.image, {x, l.ys->toPx(28)}, kBlue));
  EXPECT_TRUE(near(l.image, {x, l.ys->toPx(32)}, kRed));
  EXPECT_TRUE(near(l.image, {x, l.ys->toPx(48)}, kRed));
  EXPECT_FALSE(near(l.image, {x, l.ys->toPx(53)}, kRed));
}

TEST(CartesianPixels, ColumnsSideBySideShareTheSlot) {
  const std::vector<Pt> a{{"A", 60}}, b{{"A", 60}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Column, a, kBlue));
  c.series.push_back(series(SeriesType::Column, b, kRed));
  // Both series need the same width and spacing for the sums below. The comma makes the two
  // assignments one statement, so both belong to the loop.
  for (auto& s : c.series) s.width = 0.8, s.spacing = 0.2;
  const Laid l = lay(c);
  // There is just one category, so toPx(1) lies beyond the data; the scale goes on evenly there,
  // and the difference is still the width of one slot.
  const double x = l.xs->toPx(0), slot = l.xs->toPx(1) - l.xs->toPx(0), y = l.ys->toPx(30);
  // Each series takes 0.4 of the slot and fills 80 % of it, centred in its half.
  EXPECT_TRUE(near(l.image, {x - slot * 0.2, y}, kBlue));
  // The centres lie 0.2 of a slot to either side. Each column is 0.8 * 0.4 = 0.32 wide, so the
  // blue one runs from -0.36 to -0.04 and the red one from 0.04 to 0.36. That leaves a gap of 0.08
  // around x, which the last two checks probe.
  EXPECT_TRUE(near(l.image, {x + slot * 0.2, y}, kRed));
  EXPECT_FALSE(near(l.image, {x, y}, kBlue));
  EXPECT_FALSE(near(l.image, {x, y}, kRed));
}

TEST(CartesianPixels, BarSeriesSwapsTheAxes) {
  const std::vector<Pt> pts{{"A", 50}, {"B", 100}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Bar, pts, kBlue));
  const Laid l = lay(c);
  // The axes keep their roles and change direction: xs now gives a pixel row and ys a pixel
  // column. That is why the centre is taken along x here, and why the points below are written
  // with the value position first.
  const double y = l.xs->toPx(0), mid = l.plot.center().x();
  EXPECT_NEAR(l.ys->toPx(50), mid, 0.5);
  EXPECT_TRUE(near(l.image, {mid - 3, y}, kBlue));
  EXPECT_FALSE(near(l.image, {mid + 3, y}, kBlue));
  EXPECT_GT(l.xs->toPx(0), l.xs->toPx(1)) << "the first category sits at the bottom";
}

// The line must run from A to B and from D to E, but not towards C from B. The points with values
// are level at 20, so the middle of a segment can be probed on a single row without working out a
// slope.
TEST(CartesianPixels, LineLeavesAGapAtAnEmptyPoint) {
  const std::vector<Pt> pts{{"A", 20}, {"B", 20}, {"C", std::nullopt}, {"D", 20}, {"E", 20}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Line, pts, kRed));
  const Laid l = lay(c);
  const double y = l.ys->toPx(20);
  EXPECT_TRUE(near(l.image, {(l.xs->toPx(0) + l.xs->toPx(1)) / 2, y}, kRed));
  // The wider tolerance makes this negative check stricter: even a pale trace of red between B and
  // C fails it.
  EXPECT_FALSE(near(l.image, {(l.xs->toPx(1) + l.xs->toPx(2)) / 2, y}, kRed, 120));
  EXPECT_TRUE(near(l.image, {(l.xs->toPx(3) + l.xs->toPx(4)) / 2, y}, kRed));
}

// Three equal values make the spline as flat as the straight outline, so the same probes serve
// both types. 5 lies near the baseline and 55 near the edge at 60, which shows a filled body and
// not just an outline; 65 must stay empty.
TEST(CartesianPixels, AreaFillsDownToTheBaselineAndSplineAreaToo) {
  for (SeriesType type : {SeriesType::Area, SeriesType::SplineArea}) {
    const std::vector<Pt> pts{{"A", 60}, {"B", 60}, {"C", 60}};
    CartesianChart c = frame();
    c.series.push_back(series(type, pts, kGreen));
    const Laid l = lay(c);
    const double x = l.xs->toPx(1);
    EXPECT_TRUE(near(l.image, {x, l.ys->toPx(5)}, kGreen)) << int(type);
    EXPECT_TRUE(near(l.image, {x, l.ys->toPx(55)}, kGreen)) << int(type);
    EXPECT_FALSE(near(l.image, {x, l.ys->toPx(65)}, kGreen)) << int(type);
  }
}

TEST(CartesianPixels, SplinePassesThroughItsPointsAndBendsBetweenThem) {
  const std::vector<Pt> pts{{"A", 10}, {"B", 90}, {"C", 10}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Spline, pts, kRed));
  // A wider line leaves room for rounding when a computed position is turned into a whole pixel.
  c.series[0].lineWidth = 3;
  const Laid l = lay(c);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(l.image, {l.xs->toPx(i), l.ys->toPx(pts[i].y.value())}, kRed)) << i;
  // A natural spline over 10, 90, 10 passes 65 halfway to the peak, above the chord's 50.
  const double qx = (l.xs->toPx(0) + l.xs->toPx(1)) / 2;
  // With points one unit apart, the second derivative is 0 at the ends and (6 * (10 - 180 + 10)) /
  // 4 = -240 at the peak. Halfway along the first piece this lifts the curve by 240 / 16 = 15
  // above the chord, from 50 to 65. The second check would find red if the points were joined by
  // straight lines.
  EXPECT_TRUE(near(l.image, {qx, l.ys->toPx(65)}, kRed, 120));
  EXPECT_FALSE(near(l.image, {qx, l.ys->toPx(50)}, kRed, 120));
}

// Both series have the same points, so the line's diamond is painted over the scatter's square,
// and the probes around point A tell the two shapes apart.
TEST(CartesianPixels, ScatterAndLineMarkersDrawTheirShapes) {
  const std::vector<Pt> pts{{"A", 30}, {"B", 70}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Scatter, pts, kBlue));
  c.series[0].marker.shape = Shape::Rectangle;
  c.series[0].marker.width = c.series[0].marker.height = 12;
  c.series.push_back(series(SeriesType::Line, {}, kRed));
  CartesianSeries line = series(SeriesType::Line, pts, kRed);
  line.marker.visible = true;
  line.marker.shape = Shape::Diamond;
  line.marker.width = line.marker.height = 14;
  line.marker.color = kGreen;
  c.series[1] = line;
  const Laid l = lay(c);
  const QPointF a(l.xs->toPx(0), l.ys->toPx(30));
  // Scatter squares cover their corners; the diamond's fill sits at its centre, its corners are empty.
  EXPECT_TRUE(near(l.image, a + QPointF(-5, -5), kBlue));
  // The diamond reaches 7 pixels from its centre along each axis, so (0, -4) is inside. (-5, -5)
  // is outside, as 5 + 5 is more than 7, but within the square's 6 pixels, so the blue shows
  // there. The red line leaves A to the right and upwards and misses both.
  EXPECT_TRUE(near(l.image, a + QPointF(0, 0), kGreen));
  EXPECT_TRUE(near(l.image, a + QPointF(0, -4), kGreen));
}

TEST(CartesianPixels, GridLinesAndTicksFollowTheSettings) {
  const std::vector<Pt> pts{{"A", 10}};
  CartesianChart c = frame();
  // A known background lets the check without grid lines ask for plain white.
  c.backgroundColor = Qt::white;
  c.series.push_back(series(SeriesType::Column, pts, kBlue));
  c.primaryYAxis.majorGridLines = {1, QColor(Qt::black)};
  const Laid with = lay(c);
  // The interval of 25 puts a grid line at 75. The column ends at 10, so nothing else is drawn on
  // this row, and the row is used again for the second chart, where the line must be gone.
  const int row = qRound(with.ys->toPx(75));
  EXPECT_TRUE(near(with.image.pixel(int(with.plot.right() - 3), row), Qt::black, 200));
  c.primaryYAxis.majorGridLines.width = 0;
  const Laid without = lay(c);
  EXPECT_TRUE(near(without.image.pixel(int(without.plot.right() - 3), row), Qt::white));
  // Ticks sit outside the plot, left of the y axis line.
  c.primaryYAxis.majorTickLines = {8, 2, QColor(Qt::red)};
  const Laid ticks = lay(c);
  // The tick is 8 long and 2 wide, so 4 pixels left of the plot is the middle of its length. 50 is
  // a multiple of the interval and so has a major tick.
  EXPECT_TRUE(near(ticks.image, {ticks.plot.left() - 4, ticks.ys->toPx(50)}, Qt::red, 120));
  c.primaryYAxis.majorTickLines.size = 0;
  const Laid none = lay(c);
  // Red is used for the ticks alone, so the whole image can be searched. A size of 0 must leave
  // nothing, although the width is still 2.
  EXPECT_EQ(count(none.image, Qt::red), 0);
}

// Grid lines, axis lines and ticks are filled as rectangles: they look as the pen's stroke does.
TEST(CartesianPixels, StraightLinesLookAsTheirStroke) {
  struct Case {
    QLineF line;
    double width;
    Qt::PenCapStyle cap;
  };
  // The cases cover positions on and between pixel centres, widths below and above one pixel, both
  // directions of drawing and both caps. A square cap adds half the width beyond each end, a flat
  // one nothing. The last line is slanted, so straightLine() has to cope with lines that are not
  // along an axis.
  const Case cases[] = {{{10.2, 20.3, 180.6, 20.3}, 0.7, Qt::SquareCap}, {{10, 20.5, 180, 20.5}, 1, Qt::SquareCap},
                        {{30.85, 5, 30.85, 38}, 0.7, Qt::SquareCap},     {{30.5, 5, 30.5, 38}, 2, Qt::FlatCap},
                        {{180, 12.4, 20, 12.4}, 1.5, Qt::FlatCap},       {{20, 5, 150, 35}, 1, Qt::SquareCap}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.line.p1().x() << "," << k.line.p1().y() << " width " << k.width);
    // A new QImage has undefined contents, so both must be filled before use. The copy shares its
    // pixels at first; filling detaches it, and the two images are then drawn on separately.
    QImage stroked(200, 40, QImage::Format_ARGB32_Premultiplied), filled = stroked;
    stroked.fill(Qt::white), filled.fill(Qt::white);
    const QColor color(0x40, 0x60, 0x90);
    {
      // The block ends the painter before the image's pixels are read.
      QPainter p(&stroked);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(color, k.width, Qt::SolidLine, k.cap));
      p.drawLine(k.line);
    }
    {
      QPainter p(&filled);
      p.setRenderHint(QPainter::Antialiasing);
      draw::straightLine(p, k.line, color, k.width, k.cap);
    }
    // Coverage per pixel within a tenth, and the same ink in all: no wider, longer or shifted line.
    double strokeInk = 0, fillInk = 0;
    int worst = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) {
        const QRgb a = stroked.pixel(x, y), b = filled.pixel(x, y);
        // On white, a pixel's ink is how far its red channel falls below 255. The line's red is
        // 64, so a fully covered pixel gives 191 and a half covered one about 95.
        strokeInk += 255 - qRed(a), fillInk += 255 - qRed(b);
        worst = std::max(worst, std::abs(qRed(a) - qRed(b)));
      }
    // Guards against two blank images, which would agree with each other. The smallest case, 33
    // long and 0.7 wide, gives roughly 4500 against the 2550 asked for.
    EXPECT_GT(strokeInk, 20 * 255 * 0.5);
    EXPECT_LE(worst, (255 - color.red()) / 10);
    EXPECT_NEAR(fillInk, strokeInk, strokeInk * 0.05);
  }
}

TEST(CartesianPixels, DataLabelsSitInsideColumnsAndAboveWhenAskedTo) {
  const std::vector<Pt> pts{{"A", 50}};
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Column, pts, kBlue));
  c.series[0].dataLabel.visible = true;
  c.series[0].dataLabel.textStyle.color = Qt::black;
  c.series[0].dataLabel.alignment = LabelAlignment::Outer;
  const Laid outer = lay(c);
  // The rectangle spans 25 to 3 pixels above the column's top. It is kept for the later charts,
  // whose fixed axis puts the top at the same place, to show that the label has left it.
  const QRect above(int(outer.xs->toPx(0) - 15), int(outer.ys->toPx(50) - 25), 30, 22);
  EXPECT_GT(count(outer.image, Qt::black, above, 150), 5);
  // By default the label stands inside, at the column's top.
  c.series[0].dataLabel.alignment = LabelAlignment::Auto;
  const Laid automatic = lay(c);
  // This one starts 3 pixels below the column's top, so it holds text that stands inside the
  // column.
  const QRect top(int(automatic.xs->toPx(0) - 15), int(automatic.ys->toPx(50) + 3), 30, 22);
  EXPECT_EQ(count(automatic.image, Qt::black, above, 150), 0);
  EXPECT_GT(count(automatic.image, Qt::black, top, 150), 5);
  c.series[0].dataLabel.alignment = LabelAlignment::Middle;
  c.series[0].dataLabel.textStyle.color = Qt::white;
  const Laid middle = lay(c);
  EXPECT_EQ(count(middle.image, Qt::black, above, 150), 0);
  // Half the column's height is at the value 25. White is counted here, so the rectangle has to
  // stay within the blue column; a light background would otherwise pass for text.
  const QRect centre(int(middle.xs->toPx(0) - 15), int(middle.ys->toPx(25) - 10), 30, 20);
  EXPECT_GT(count(middle.image, Qt::white, centre, 60), 5);
}

TEST(CartesianPixels, NumericAndDateTimeXAxesPlaceValues) {
  struct P {
    double x;
    double y;
  };
  const std::vector<P> pts{{0, 20}, {10, 80}};
  CartesianChart c = frame();
  c.primaryXAxis = Axis(AxisKind::Numeric);
  CartesianSeries s(SeriesType::Line);
  s.bind(pts).x([](const P& p, int) { return p.x; }).y([](const P& p, int) { return p.y; });
  s.color = kRed;
  c.series.push_back(s);
  const Laid l = lay(c);
  // The numeric axis takes its range from the data without padding, so 0 and 10 lie on the plot's
  // edges. The line from 20 to 80 then crosses 50 at x = 5.
  EXPECT_NEAR(l.xs->toPx(0), l.plot.left(), 0.5);
  EXPECT_NEAR(l.xs->toPx(10), l.plot.right(), 0.5);
  EXPECT_TRUE(near(l.image, {l.xs->toPx(5), l.ys->toPx(50)}, kRed));

  struct D {
    QDateTime t;
    double y;
  };
  // UTC makes the dates independent of the machine's time zone.
  const std::vector<D> days{{QDateTime(QDate(2026, 1, 1), {}, Qt::UTC), 10},
                            {QDateTime(QDate(2026, 6, 1), {}, Qt::UTC), 90}};
  CartesianChart d = frame();
  d.primaryXAxis = Axis(AxisKind::DateTime);
  d.primaryXAxis.dateFormat = "MMM";
  CartesianSeries ds(SeriesType::Column);
  ds.bind(days).x([](const D& p, int) { return p.t; }).y([](const D& p, int) { return p.y; });
  d.series.push_back(ds);
  const Laid dl = lay(d);
  QStringList texts;
  for (const AxisLabel& a : dl.xs->labels()) texts << a.text;
  // The data has points in January and June only, so a label for March has to come from the axis's
  // own steps.
  EXPECT_TRUE(texts.contains("Mar")) << texts.join(",").toStdString();
  // A date's position on the scale is its milliseconds since the epoch, passed as a double.
  EXPECT_LT(dl.xs->toPx(double(days[0].t.toMSecsSinceEpoch())), dl.xs->toPx(double(days[1].t.toMSecsSinceEpoch())));
}

TEST(CartesianPixels, LegendShowsSeriesIconsAtTheBottomAndWrapsOrScrolls) {
  const std::vector<Pt> pts{{"A", 50}};
  CartesianChart c = frame();
  c.legend.visible = true;
  for (int i = 0; i < 8; ++i) {
    // Only the first series is blue; the others are greys, so that blue in the legend area can be
    // put down to a single item.
    CartesianSeries s = series(SeriesType::Column, pts, i == 0 ? kBlue : QColor(0x80, 0x80, 0x80 + i));
    s.name = QString("Series name %1").arg(i);
    c.series.push_back(s);
  }
  const Laid scroll = lay(c);
  // The area starts 20 pixels under the plot to leave out what is drawn right below the axis, and
  // runs to the image's bottom.
  const QRect legendArea(0, int(scroll.plot.bottom() + 20), 400, 300 - int(scroll.plot.bottom() + 20));
  EXPECT_GT(count(scroll.image, kBlue, legendArea), 50) << "the first series' icon";
  c.legend.overflowMode = LegendOverflow::Wrap;
  const Laid wrap = lay(c);
  EXPECT_LT(wrap.plot.bottom(), scroll.plot.bottom() - 10) << "wrapped items take more rows";
  c.legend.height = "10%";
  const Laid capped = lay(c);
  // The cap is 10 % of 300, so 30 pixels, which leaves 270 for the rest. A further 80 are allowed
  // for the axis labels and spacing, so the plot must reach at least row 190.
  EXPECT_GE(capped.plot.bottom(), 300 * 0.9 - 80);
  EXPECT_GT(capped.plot.bottom(), wrap.plot.bottom());
}

TEST(CartesianLayout, OverlappingLabelsHideAndAxisTitlesTakeRoom) {
  std::vector<Pt> pts;
  // Twelve long names cannot fit side by side in 400 pixels, so some labels have to be dropped.
  for (int i = 0; i < 12; ++i) pts.push_back({QString("Category number %1").arg(i), 10.0 * i});
  CartesianChart c = frame();
  c.series.push_back(series(SeriesType::Column, pts, kBlue));
  const Laid plain = lay(c);
  int shown = 0;
  for (const AxisLabel& l : plain.xs->labels()) shown += l.shown;
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 12);
  // Compares every pair of labels once, not just neighbours, since a hidden label may stand
  // between two shown ones.
  for (size_t i = 1; i < plain.xs->labels().size(); ++i) {
    const AxisLabel& l = plain.xs->labels()[i];
    for (size_t k = 0; k < i; ++k) {
      if (l.shown && plain.xs->labels()[k].shown) {
        EXPECT_FALSE(l.rect.intersects(plain.xs->labels()[k].rect));
      }
    }
  }
  c.primaryYAxis.title.text = "kWh";
  c.primaryXAxis.title.text = "Month";
  const Laid titled = lay(c);
  EXPECT_GT(titled.plot.left(), plain.plot.left() + 10);
  EXPECT_LT(titled.plot.bottom(), plain.plot.bottom() - 10);
}

namespace {

// Many markers drawn by paintMarkers into an image of `ratio`, stamped (from the first marker)
// or each filling its own path.
QImage markersImage(const SeriesGeom& g, double ratio, bool stamped) {
  // The image is made in device pixels, 360 by 240 at ratio 1.5, while painting stays in a space
  // of 240 by 160. The same geometry therefore fits at each ratio.
  QImage image(int(240 * ratio), int(160 * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The last argument is the number of markers from which stamping starts: 0 stamps from the
  // start, the largest value never does.
  paintMarkers(p, g, Qt::white, stamped ? 0 : std::numeric_limits<std::size_t>::max());
  return image;
}

}  // namespace

// Stamped markers look as markers filled one by one: every shape, with and without a border,
// opaque and translucent, at three pixel ratios, on points that share places or stand a fraction
// of a pixel apart, with empty points and selected points among them.
TEST(CartesianPixels, StampedMarkersLookAsMarkersDrawnOneByOne) {
  struct Case {
    const char* name;
    SeriesType type;
    Shape shape;
    double size;
    QColor fill;
    std::optional<QColor> border;
    double borderWidth;
    double ratio;
    bool selection = false;
  };
  // Translucent markers get darker where they overlap, so a marker left out or drawn twice shows
  // even under others.
  const QColor translucent(0x20, 0x40, 0xE0, 120);
  const std::vector<Case> cases{
      {"scatter circles", SeriesType::Scatter, Shape::Circle, 8, kBlue, std::nullopt, 0, 1},
      {"bordered circles", SeriesType::Scatter, Shape::Circle, 9, kBlue, kRed, 1.5, 1},
      {"bordered circles at ratio 2", SeriesType::Scatter, Shape::Circle, 8, kBlue, kRed, 2, 2},
      {"translucent rectangles", SeriesType::Scatter, Shape::Rectangle, 7, translucent, std::nullopt, 0, 1},
      {"line markers, diamonds", SeriesType::Line, Shape::Diamond, 10, Qt::white, kGreen, 2, 1},
      {"triangles at ratio 1.5", SeriesType::Scatter, Shape::Triangle, 8, kGreen, Qt::black, 1, 1.5},
      {"inverted triangles", SeriesType::Scatter, Shape::InvertedTriangle, 8, kRed, std::nullopt, 0, 1},
      {"pentagons", SeriesType::Scatter, Shape::Pentagon, 11, kBlue, Qt::black, 1, 2},
      {"horizontal lines", SeriesType::Scatter, Shape::HorizontalLine, 8, kRed, std::nullopt, 2, 1},
      {"vertical lines", SeriesType::Line, Shape::VerticalLine, 8, Qt::white, kBlue, 1, 1},
      {"selected points", SeriesType::Scatter, Shape::Circle, 8, kBlue, std::nullopt, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CartesianSeries s(c.type);
    // Scatter points are drawn as markers without this flag; a line series needs it.
    s.marker.visible = c.type != SeriesType::Scatter;
    s.marker.shape = c.shape;
    s.marker.width = s.marker.height = c.size;
    s.marker.color = c.fill;
    s.marker.borderColor = c.border;
    s.marker.borderWidth = c.borderWidth;
    s.emptyPointColor = kGreen;
    SeriesGeom g;
    g.series = &s;
    g.color = kBlue;
    // A grid of places a fraction of a pixel off the pixels, each taken twice or three times in
    // turn, with an empty point drawn in its own look among them.
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 600; ++i) {
        // The first and third rounds take all 600 places and the second every fifth, which gives
        // 1320 points.
        if (k == 1 && i % 5) continue;
        PointGeom pt;
        pt.y = 1;
        // Thirds of a pixel across and sevenths down combine into 21 different offsets. Places are
        // 5.3 by 8.7 apart, so neighbouring markers often overlap, and the last place, near (219,
        // 135), still lies inside the image.
        pt.pos = QPointF(12 + (i % 40) * 5.3 + (i % 3) / 3.0, 12 + (i / 40) * 8.7 + (i % 7) / 7.0);
        // The twelve empty points fall between two ordinary points at the same place, so where the
        // colours differ a change in the drawing order would show.
        pt.filled = k == 1 && i % 50 == 0;
        g.points.push_back(pt);
      }
    // Some places taken ten times more.
    for (int k = 0; k < 10; ++k)
      for (int i = 0; i < 600; i += 37) g.points.push_back(g.points[std::size_t(i)]);
    if (c.selection) {
      g.selection = SelectionLook{};
      for (int i = 0; i < int(g.points.size()); i += 4) g.selection->points.push_back(i);
    }
    const QImage stamped = markersImage(g, c.ratio, true), drawn = markersImage(g, c.ratio, false);
    ASSERT_EQ(stamped.size(), drawn.size());
    // The same pixels but at the anti-aliased edges, where a stamp's place is off by at most a
    // sixteenth of a pixel (and stacked markers add that up): never a whole marker, a pixel's shift
    // or another colour. Averaged over 3 by 3 pixels, the edges' differences cancel out.
    const auto channels = [](QRgb a, QRgb b) {
      return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    const auto blurred = [](const QImage& image, int x, int y) {
      int r = 0, gr = 0, b = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const QRgb c = image.pixel(x + dx, y + dy);
          r += qRed(c), gr += qGreen(c), b += qBlue(c);
        }
      return qRgb(r / 9, gr / 9, b / 9);
    };
    int painted = 0, worst = 0, worstAveraged = 0;
    // The outermost pixels are skipped because the 3 by 3 average reads one pixel further on each
    // side.
    for (int y = 1; y + 1 < drawn.height(); ++y)
      for (int x = 1; x + 1 < drawn.width(); ++x) {
        worst = std::max(worst, channels(stamped.pixel(x, y), drawn.pixel(x, y)));
        worstAveraged = std::max(worstAveraged, channels(blurred(stamped, x, y), blurred(drawn, x, y)));
        painted += drawn.pixel(x, y) != qRgb(255, 255, 255);
      }
    // Two blank images would match perfectly, so a tenth of the image has to be painted.
    EXPECT_GT(painted, drawn.width() * drawn.height() / 10);
    EXPECT_LE(worst, 112);
    EXPECT_LE(worstAveraged, 40);
  }
}
