/*
 * Builds sample cartesian, circular and gauge charts and renders them to images without showing a
 * window. The three builders in the anonymous namespace take their colours from the caller, so one
 * description can be drawn in a light and a dark look. Each finished description goes through
 * renderToImage, and the tests then look at pixel counts, image sizes and PNG bytes rather than at
 * exact drawings. The last test feeds in non-finite values, an empty axis range and tiny sizes,
 * where keeping the requested size is what counts.
 */
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"

using namespace chart;
using namespace charttest;

namespace {

// April has no value here but has one in kAverage, so the charts drawn from both also cover a gap
// in one series beside a full one.
const std::vector<Pt> kMonths{{"Jan", 42}, {"Feb", 58}, {"Mar", 35}, {"Apr", std::nullopt}, {"May", 71}, {"Jun", 64}};
const std::vector<Pt> kAverage{{"Jan", 30}, {"Feb", 44}, {"Mar", 40}, {"Apr", 38}, {"May", 52}, {"Jun", 47}};

// The two types may differ, which lets one chart mix, say, a line and a spline. The series are
// finished before they go into c.series, because that list takes copies and later changes to s1 or
// s2 would not reach the chart.
CartesianChart cartesian(SeriesType a, SeriesType b, const QColor& background) {
  CartesianChart c;
  c.title.text = "Energy use";
  c.backgroundColor = background;
  // Replaces the whole axis, so settings such as the grid line width have to come after it.
  c.primaryXAxis = Axis(AxisKind::Category);
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.labelFormat = "{value}";
  c.primaryYAxis.title.text = "kWh";
  c.legend.visible = true;
  c.legend.overflowMode = LegendOverflow::Wrap;
  CartesianSeries s1 = over(CartesianSeries(a), kMonths);
  s1.name = "Usage";
  // Markers follow each series' own type: Line with Spline shows them on both series, Column with
  // Line on the second alone.
  s1.marker.visible = a == SeriesType::Line || a == SeriesType::Spline;
  CartesianSeries s2 = over(CartesianSeries(b), kAverage);
  s2.name = "Average";
  s2.marker.visible = b == SeriesType::Line || b == SeriesType::Spline;
  s1.dataLabel.visible = a == SeriesType::Bar;
  c.series = {s1, s2};
  return c;
}

struct Share {
  QString x;
  double y;
};
// The values add up to 100, so each one is also its slice's percentage.
const std::vector<Share> kShares{{"Heating", 45}, {"Cooling", 25}, {"Lighting", 20}, {"Other", 10}};

CircularChart circular(SeriesType type, const QColor& background) {
  CircularChart c;
  c.title.text = "Share";
  c.backgroundColor = background;
  c.legend.visible = true;
  c.legend.position = LegendPosition::Bottom;
  c.legend.orientation = LegendOrientation::Vertical;
  c.legend.overflowMode = LegendOverflow::Wrap;
  c.legend.height = "50%";
  CircularSeries s(type);
  // The label joins name and value, giving "Heating:45" for the first slice.
  s.bind(kShares)
      .x([](const Share& p, int) { return p.x; })
      .y([](const Share& p, int) { return p.y; })
      .label([](const Share& p, int) { return p.x + ":" + QString::number(p.y); });
  s.dataLabel.visible = type == SeriesType::Pie;
  s.dataLabel.position = LabelPosition::Outside;
  s.dataLabel.textStyle.fontSize = 8;
  // The comma keeps both assignments under the if, so a pie keeps its default radii.
  if (type == SeriesType::Doughnut) s.radius = "80%", s.innerRadius = "80%";
  c.series = {s};
  return c;
}

// Needle and range pointer both stand at 45. The annotation's "45.0%" is fixed text, so a change
// of value has to be made in all three places.
RadialGauge gauge(const QColor& background, const QColor& onBackground, const QColor& primary) {
  RadialGauge g;
  g.title.text = "Occupancy";
  g.backgroundColor = background;
  RadialAxis a;
  a.radiusFactor = 0.8;
  a.interval = 15;
  a.labelFormat = "{value}%";
  a.numberFormat = "#.##";
  a.axisLabelStyle.fontSize = 9;
  a.labelOffset = 12;
  a.majorTickStyle = {7, 1.5, SizeUnit::LogicalPixel, {}};
  a.minorTickStyle = {5, 1.5, SizeUnit::LogicalPixel, {}};
  a.minorTicksPerInterval = 1;
  a.axisLineStyle.color = onBackground;
  NeedlePointer n;
  n.value = 45;
  n.needleStartWidth = 0;
  n.needleEndWidth = 3;
  n.needleColor = onBackground;
  n.knobStyle.radius = 0.05;
  RangePointer r;
  r.value = 45;
  r.width = 0.15;
  r.sizeUnit = SizeUnit::Factor;
  // A copy, so primary keeps its full opacity for the second gradient stop.
  QColor faint = primary;
  faint.setAlphaF(0.6f);
  r.gradient = SweepGradient{{faint, primary}, {0.25, 0.75}};
  a.pointers = {r, n};
  a.annotations.push_back({"45.0%", {onBackground, 11.0, QFont::Bold, std::nullopt, false}, 90, 1});
  g.axes = {a};
  return g;
}

}  // namespace

// Nine charts in two looks give 18 images, named from "column-light" to "gauge-dark". The
// background is passed to the builders and also used for the pixel check, so the two cannot drift
// apart.
TEST(Export, OneChartOfEachKindInLightAndDark) {
  struct Look {
    QString name;
    QColor background, onBackground, primary;
  };
  for (const Look& look :
       {Look{"light", Qt::white, QColor(0x1C, 0x1B, 0x1F), QColor(0x67, 0x50, 0xA4)},
        Look{"dark", QColor(0x1C, 0x1B, 0x1F), QColor(0xE6, 0xE1, 0xE5), QColor(0xD0, 0xBC, 0xFF)}}) {
    const std::vector<std::pair<QString, ChartDescription>> charts{
        {"column", cartesian(SeriesType::Column, SeriesType::Column, look.background)},
        {"stacked", cartesian(SeriesType::StackedColumn, SeriesType::StackedColumn, look.background)},
        {"bar", cartesian(SeriesType::Bar, SeriesType::Bar, look.background)},
        {"line", cartesian(SeriesType::Line, SeriesType::Spline, look.background)},
        {"area", cartesian(SeriesType::SplineArea, SeriesType::Area, look.background)},
        {"scatter", cartesian(SeriesType::Scatter, SeriesType::Scatter, look.background)},
        {"pie", circular(SeriesType::Pie, look.background)},
        {"doughnut", circular(SeriesType::Doughnut, look.background)},
        {"gauge", gauge(look.background, look.onBackground, look.primary)}};
    for (const auto& [name, d] : charts) {
      const QImage image = renderToImage(d, {420, 320}, 2);
      // Something besides the background was drawn.
      EXPECT_GT(image.size().width(), 0);
      // At ratio 2 the image is 840 by 640 pixels, and every fourth pixel both ways makes 210 *
      // 160 = 33600 samples. More than 200 of them must differ clearly from the background, which
      // a blank image would fail.
      int drawn = 0;
      for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) drawn += !near(image.pixel(x, y), look.background, 30);
      EXPECT_GT(drawn, 200) << name.toStdString();
      saveArtefact(image, name + "-" + look.name);
    }
  }
}

TEST(Export, RendersAtAPixelRatioAndEncodesPng) {
  const auto d = cartesian(SeriesType::Column, SeriesType::Line, Qt::white);
  const QImage image = renderToImage(d, {200, 150}, 3);
  EXPECT_EQ(image.size(), QSize(600, 450));
  // The same drawing as at ratio 1, only finer: the same logical points are coloured.
  const QImage single = renderToImage(d, {200, 150}, 1);
  // Counts the points that are coloured at ratio 1 and how many of those are coloured at ratio 3
  // too. Background points are skipped, since blank areas agreeing would hide a drawing that is
  // misplaced or scaled wrongly.
  int same = 0, coloured = 0;
  for (int y = 5; y < 150; y += 7)
    for (int x = 5; x < 200; x += 7) {
      if (near(single.pixel(x, y), Qt::white, 30)) continue;
      ++coloured;
      // A shift of 0.17 logical pixels is about half a device pixel at ratio 3, which puts the
      // probe inside a device pixel instead of on its edge: 5.17 * 3 = 15.51.
      same += !near(image, QPointF(x + 0.17, y + 0.17), Qt::white, 30);
    }
  // Without enough coloured points the share below would say little. With 30 of them, at least 22
  // must match, as 30 * 7 / 10 is 21.
  EXPECT_GT(coloured, 20);
  EXPECT_GT(same, coloured * 7 / 10);  // edges of text and lines may differ
  const QByteArray png = encodePng(image);
  ASSERT_GT(png.size(), 8);
  EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
  QImage back;
  ASSERT_TRUE(back.loadFromData(png, "PNG"));
  EXPECT_EQ(back.size(), QSize(600, 450));

  // The view gets no size in toImage, only a ratio, so the resize decides the result: 200 by 150
  // at ratio 3 is 600 by 450.
  ChartView view;
  view.resize(200, 150);
  view.setChart(d);
  EXPECT_EQ(view.toImage(3).size(), QSize(600, 450));
}

TEST(Export, OddInputDrawsWithoutFailing) {
  struct P {
    double x, y;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Only {2, 5} is finite in both coordinates; the others have a NaN x, an infinite y or a NaN y.
  // The pie binds the same points.
  const std::vector<P> points{{nan, 1}, {1, inf}, {2, 5}, {3, nan}};
  CartesianChart c;
  for (SeriesType t : {SeriesType::Column, SeriesType::Line, SeriesType::Spline, SeriesType::StackedColumn}) {
    CartesianSeries s(t);
    s.bind(points).x([](const P& p, int) { return p.x; }).y([](const P& p, int) { return p.y; });
    c.series.push_back(s);
  }
  CircularChart pie;
  CircularSeries slices;
  slices.bind(points).x([](const P& p, int) { return p.x; }).y([](const P& p, int) { return p.y; });
  pie.series.push_back(slices);
  RadialGauge flat;
  flat.axes.push_back(RadialAxis());
  // Minimum equal to maximum leaves a span of zero, which a conversion from value to angle could
  // end up dividing by.
  flat.axes[0].maximum = flat.axes[0].minimum;
  for (const ChartDescription& d :
       {ChartDescription(c), ChartDescription(pie), ChartDescription(flat), ChartDescription()})
    for (QSize size : {QSize(3, 3), QSize(400, 300)}) EXPECT_EQ(renderToImage(d, size).size(), size);
  ChartView view;
  // With no area at all, a lookup at the origin must find no point even though the chart has
  // series.
  view.resize(0, 0);
  view.setChart(c);
  EXPECT_FALSE(view.pointAt({0, 0}));
}
