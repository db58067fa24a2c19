/*
 * Checks pies and doughnuts by probing rendered pixels at places computed from the chart's own
 * layout. A test describes a chart, draws it off screen or in a live view, and builds a
 * CircularScene from the same description to learn the centre and radius. The helper at turns a
 * share of that radius and a clockwise angle into a pixel position, and near compares the colour
 * found there. The scene must have the same size as the image and be built after the last change
 * to the chart, or the probes land in the wrong place.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include <cmath>

#include "chart_test_support.h"
#include "circular/circular_scene.h"
#include "core/draw.h"

using namespace chart;
using namespace charttest;

namespace {

struct Slice {
  QString x;
  double y;
  QColor color;
};

// Each point brings its own colour, so the palette plays no part and a test knows which colour to
// look for. Animation is off, so the first frame is final.
CircularChart pie(const std::vector<Slice>& slices, SeriesType type = SeriesType::Pie) {
  CircularChart c;
  CircularSeries s(type);
  s.bind(slices)
      .x([](const Slice& p, int) { return p.x; })
      .y([](const Slice& p, int) { return p.y; })
      .color([](const Slice& p, int) { return p.color; });
  s.animationDuration = 0;
  c.series.push_back(s);
  return c;
}

// A point at a share of the radius, at an angle clockwise from the top.
QPointF at(const CircularScene& s, double share, double angle) {
  // The shift by 90 turns an angle counted from three o'clock into one counted from the top.
  return draw::polar(s.centre(), s.radius() * share, angle - 90);
}

}  // namespace

TEST(Circular, QuarterSliceCoversItsQuadrant) {
  const std::vector<Slice> slices{{"A", 25, kBlue}, {"B", 75, kRed}};
  const CircularChart c = pie(slices);
  const QImage image = render(c);
  const CircularScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  // A quarter is 0 to 90 degrees; the probes stay 5 degrees clear of the boundaries, where the
  // colours mix.
  for (double angle : {5.0, 45.0, 85.0}) EXPECT_TRUE(near(image, at(scene, 0.5, angle), kBlue)) << angle;
  for (double angle : {95.0, 180.0, 270.0, 355.0}) EXPECT_TRUE(near(image, at(scene, 0.5, angle), kRed)) << angle;
  EXPECT_FALSE(near(image, at(scene, 1.05, 45), kBlue)) << "nothing outside the radius";
  // The shorter side decides: 300 less 10 at either end, halved, times 0.8 is 112.
  EXPECT_NEAR(scene.radius(), (300 - 20) / 2.0 * 0.8, 0.5) << "80% of the available radius";
}

TEST(Circular, DoughnutLeavesItsCentreEmptyAndHonoursItsAngles) {
  const std::vector<Slice> slices{{"A", 50, kBlue}, {"B", 50, kRed}};
  CircularChart c = pie(slices, SeriesType::Doughnut);
  // The ring runs from 0.8 to 1 of the radius, so 0.9 is its middle and 0.6 lies in the hole.
  c.series[0].innerRadius = "80%";
  c.series[0].startAngle = 270;  // begins at nine o'clock
  // The sweep passes over the top, 180 degrees in all: A takes 270 to 360 and B 0 to 90, with
  // middles at 315 and 45.
  c.series[0].endAngle = 90;
  const QImage image = render(c);
  const CircularScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  EXPECT_TRUE(near(image, at(scene, 0.9, 315), kBlue));
  EXPECT_TRUE(near(image, at(scene, 0.9, 45), kRed));
  EXPECT_TRUE(near(image, at(scene, 0.6, 315), Qt::white)) << "inside the inner radius";
  EXPECT_TRUE(near(image, at(scene, 0.9, 180), Qt::white)) << "outside the sweep";
}

TEST(Circular, PaletteColoursPointsWithoutTheirOwn) {
  const std::vector<double> values{1, 1};
  CircularChart c;
  CircularSeries s;
  // No colour is mapped here, so the points fall back to the palette by their order.
  s.bind(values).x([](double, int i) { return QString::number(i); }).y([](double v, int) { return v; });
  c.series.push_back(s);
  const QImage image = render(c);
  const CircularScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  EXPECT_TRUE(near(image, at(scene, 0.5, 90), defaultPalette()[0]));
  EXPECT_TRUE(near(image, at(scene, 0.5, 270), defaultPalette()[1]));
}

TEST(Circular, ExplodedSliceMovesOutward) {
  const std::vector<Slice> slices{{"A", 25, kBlue}, {"B", 75, kRed}};
  CircularChart c = pie(slices);
  c.series[0].explode = true;
  // Names the slice that starts pulled out, without a tap. Moved by 0.2 of the radius, its tip
  // leaves the centre, so 0.1 is empty and 1.1 is filled.
  c.series[0].explodeIndex = 0;
  c.series[0].explodeOffset = "20%";
  const QImage image = render(c);
  const CircularScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  EXPECT_TRUE(near(image, at(scene, 1.1, 45), kBlue));
  EXPECT_FALSE(near(image, at(scene, 0.1, 45), kBlue));
}

TEST(Circular, OutsideDataLabelsWithConnectors) {
  const std::vector<Slice> slices{{"A", 25, kBlue}, {"B", 75, kRed}};
  CircularChart c = pie(slices);
  c.series[0].dataLabel.visible = true;
  c.series[0].dataLabel.position = LabelPosition::Outside;
  c.series[0].dataLabel.textStyle.color = kGreen;
  c.series[0].dataLabel.connector.width = 2;
  // Binds the same points again to add the label text, repeating the mappings that pie had set.
  c.series[0]
      .bind(slices)
      .x([](const Slice& p, int) { return p.x; })
      .y([](const Slice& p, int) { return p.y; })
      .color([](const Slice& p, int) { return p.color; })
      .label([](const Slice& p, int) { return p.x + ":" + QString::number(p.y); });
  const QImage image = render(c);
  const CircularScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  saveArtefact(image, "pie-outside-labels");
  // The label of slice A sits to the upper right, beyond the radius, joined by a blue connector.
  const QPointF c0 = scene.centre();
  const QRect upperRight(int(c0.x() + scene.radius() * 0.7), 0, 400 - int(c0.x() + scene.radius() * 0.7), int(c0.y()));
  // Thin anti-aliased text has few pure pixels, so the tolerance is wide and a handful is enough.
  // White is still about 490 away from this green.
  EXPECT_GT(count(image, kGreen, upperRight, 90), 10);
  // A's middle angle is 45, where its connector leaves the rim; a box of 6 by 6 pixels allows for
  // the line's exact course.
  EXPECT_GT(count(image, kBlue, QRectF(at(scene, 1.05, 45) - QPointF(3, 3), QSizeF(6, 6)).toRect(), 150), 0);
  EXPECT_LT(scene.radius(), (300 - 20) / 2.0 * 0.8) << "the pie shrinks to make room";
}

// An inside label too wide for a small pie reaches onto the page: it takes the page's contrast,
// not the slice's (white on a white page before).
TEST(Circular, AnInsideLabelReachingOffThePieReadsOnThePage) {
  const QColor orange(0xFF, 0x98, 0x00);
  const std::vector<Slice> slices{{"A", 30, kBlue}, {"Sockets", 70, orange}};
  CircularChart c = pie(slices);
  c.series[0].dataLabel.visible = true;
  c.series[0]
      .bind(slices)
      .x([](const Slice& p, int) { return p.x; })
      .y([](const Slice& p, int) { return p.y; })
      .color([](const Slice& p, int) { return p.color; })
      .label([](const Slice& p, int) { return p.x + ":" + QString::number(p.y, 'f', 1); });
  const QSize size(200, 150);
  const QImage image = render(c, size);
  const CircularScene scene(c, QRectF(QPointF(0, 0), size), Theme::light(), nullptr);
  int darkOffThePie = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Measures from the pixel's middle. The 2 pixels beyond the radius skip the soft rim, and a
      // grey level under 110 admits dark text but not white text or the orange, which is near 164.
      const QPointF d = QPointF(x + 0.5, y + 0.5) - scene.centre();
      if (std::hypot(d.x(), d.y()) > scene.radius() + 2 && qGray(image.pixel(x, y)) < 110) ++darkOffThePie;
    }
  }
  // The label moves in onto its slice where it fits; where it still reaches off, its text beyond
  // the pie is drawn dark on the white page.
  const QRectF label = scene.slices()[1].labelRect;
  bool onThePie = true;
  // The label fits if all four corners are on the pie, with the same 2 pixels of slack. Either
  // outcome passes, since the label's width depends on the font.
  for (const QPointF corner : {label.topLeft(), label.topRight(), label.bottomLeft(), label.bottomRight()})
    onThePie = onThePie && QLineF(scene.centre(), corner).length() <= scene.radius() + 2;
  EXPECT_TRUE(onThePie || darkOffThePie > 5) << "the label's text beyond the pie is drawn dark on the white page";
}

TEST(Circular, LegendTapHidesAPointAndTooltipNamesIt) {
  const std::vector<Slice> slices{{"A", 25, kBlue}, {"B", 75, kRed}};
  CircularChart c = pie(slices);
  c.legend.visible = true;
  c.legend.position = LegendPosition::Bottom;
  c.legend.orientation = LegendOrientation::Vertical;
  c.tooltip = TooltipBehavior();
  c.tooltip->format = "point.x : point.y%";
  ChartView view;
  auto clock = std::make_shared<ManualClock>();
  view.setClock(clock);
  view.resize(400, 300);
  view.show();
  view.setChart(c);
  const CircularScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  QTest::mouseClick(&view, Qt::LeftButton, {}, at(scene, 0.5, 45).toPoint());
  EXPECT_EQ(view.tooltipText(), "A : 25%");
  // Items stand one under the other: A's icon above B's.
  const QImage image = view.grab().toImage();
  QPoint blueIcon, redIcon;
  // Starts below the pie, so its blue and red are not taken for icons. A null point means not
  // found yet, so the first hit, on the icon's top row, is kept and moved 3 pixels inward to be
  // clickable.
  for (int y = int(scene.centre().y() + scene.radius() + 3); y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      if (blueIcon.isNull() && near(image.pixel(x, y), kBlue, 20)) blueIcon = {x + 3, y + 3};
      if (redIcon.isNull() && near(image.pixel(x, y), kRed, 20)) redIcon = {x + 3, y + 3};
    }
  ASSERT_FALSE(blueIcon.isNull());
  ASSERT_FALSE(redIcon.isNull());
  EXPECT_LT(blueIcon.y(), redIcon.y());
  EXPECT_NEAR(blueIcon.x(), redIcon.x(), 1);
  // The view's time moves only here, which separates the two taps.
  clock->advance(1000);
  QTest::mouseClick(&view, Qt::LeftButton, {}, blueIcon);
  EXPECT_FALSE(view.isPointVisible(0));
  // Hiding is state of the view, not of the chart, so this scene still holds both slices. Only its
  // centre and radius are used. A's old middle at 45 must now be red.
  const CircularScene after(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  EXPECT_TRUE(near(view.grab().toImage(), at(after, 0.5, 45), kRed)) << "B now fills the circle";
}
