/*
 * Draws a radial gauge and probes single pixels where its geometry says the needle, range band and
 * annotation should be. Each test also builds a GaugeScene from the same description over a 400 by
 * 300 rectangle and asks it for centre, radius and angles, so that rectangle has to match the size
 * of the image being probed. The animation test runs a ChartView on a hand-driven clock instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "core/draw.h"
#include "gauge/gauge_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// Both colours lie far from the white and grey around them, so a tolerance of 60 still tells them
// apart.
const QColor kNeedle(0x10, 0x10, 0x10);
const QColor kPrimary(0x30, 0x60, 0xD0);

// The app's gauge: 0..100 from 130 to 50 degrees, needle and range pointer at the value.
RadialGauge gauge(double value, bool animate = false) {
  // The range pointer goes in before the needle, and a test below fetches it by index 0. Swapping
  // them would make its std::get throw.
  RadialGauge g;
  g.enableLoadingAnimation = animate;
  RadialAxis a;
  a.startAngle = 130;
  a.endAngle = 50;
  a.radiusFactor = 0.8;
  a.interval = 15;
  a.labelFormat = "{value}%";
  a.numberFormat = "#.##";
  a.labelOffset = 12;
  a.majorTickStyle = {7, 1.5, SizeUnit::LogicalPixel, {}};
  a.minorTickStyle = {5, 1.5, SizeUnit::LogicalPixel, {}};
  a.minorTicksPerInterval = 1;
  a.axisLineStyle.thickness = 0.1;
  a.axisLineStyle.color = QColor(0xCC, 0xCC, 0xCC);
  NeedlePointer n;
  n.value = value;
  n.needleLength = 0.6;
  n.needleStartWidth = 0;
  n.needleEndWidth = 3;
  n.needleColor = kNeedle;
  n.knobStyle.radius = 0.05;
  RangePointer r;
  r.value = value;
  r.width = 0.15;
  r.sizeUnit = SizeUnit::Factor;
  r.gradient = SweepGradient{{QColor(kPrimary.red(), kPrimary.green(), kPrimary.blue(), 153), kPrimary}, {0.25, 0.75}};
  r.enableAnimation = animate;
  r.animationDuration = 1300;
  r.animationType = QEasingCurve::OutBack;
  a.pointers = {r, n};
  a.annotations.push_back({"45.0%", {std::nullopt, 11.0, QFont::Bold, std::nullopt, false}, 90, 1});
  g.axes.push_back(a);
  return g;
}

}  // namespace

// The probe at 0.4 of the radius lies beyond the knob (0.05) and short of the tip (0.6). The
// second probe, 20 degrees further on, shows that the colour belongs to the needle and not to its
// surroundings.
TEST(Gauge, NeedlePointsAtItsValue) {
  for (double value : {0.0, 45.0, 72.5, 100.0}) {
    const RadialGauge g = gauge(value);
    const QImage image = render(g);
    const GaugeScene scene(g, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const double angle = scene.angleOf(0, value);
    const QPointF c = scene.centre(0);
    const double r = scene.radius(0);
    EXPECT_TRUE(near(image, draw::polar(c, r * 0.4, angle), kNeedle, 60)) << value;
    EXPECT_FALSE(near(image, draw::polar(c, r * 0.4, angle + 20), kNeedle, 60)) << value;
  }
  const RadialGauge g = gauge(45);
  const GaugeScene scene(g, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  EXPECT_DOUBLE_EQ(scene.angleOf(0, 0), 130);
  // The end angle 50 is below the start 130, so a full turn is added: 50 + 360 = 410, a sweep of
  // 280 degrees.
  EXPECT_DOUBLE_EQ(scene.angleOf(0, 100), 410) << "50 degrees, past a full turn";
}

TEST(Gauge, RangePointerEndsAtTheValueAndAnnotationSitsInTheGap) {
  RadialGauge g = gauge(45);
  auto& pointer = std::get<RangePointer>(g.axes[0].pointers[0]);
  // A plain colour replaces the gradient, whose see-through start would not match kPrimary along
  // the band.
  pointer.gradient.reset();
  pointer.color = kPrimary;
  const QImage image = render(g);
  const GaugeScene scene(g, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QPointF c = scene.centre(0);
  // Half of the pointer's width of 0.15 is 0.075, so this is the middle of the band. With the
  // value at 45, 40 must be covered and 50 not.
  const double band = scene.radius(0) * (1 - 0.075);
  EXPECT_TRUE(near(image, draw::polar(c, band, scene.angleOf(0, 40)), kPrimary, 60));
  EXPECT_FALSE(near(image, draw::polar(c, band, scene.angleOf(0, 50)), kPrimary, 60));
  // The annotation sits at 90 degrees, straight below the centre and between the axis ends at 50
  // and 130. The box of 60 by 20 pixels is centred there.
  EXPECT_GT(count(image, Qt::black, QRectF(c.x() - 30, c.y() + scene.radius(0) - 10, 60, 20).toRect(), 300), 10);
}

TEST(Gauge, LoadingAnimationDrawsTheAxisThenMovesThePointer) {
  ChartView view;
  auto clock = std::make_shared<ManualClock>();
  // Set before the chart, so that the animation starts on the manual clock.
  view.setClock(clock);
  view.resize(400, 300);
  const RadialGauge g = gauge(80, true);
  view.setChart(g);
  const GaugeScene scene(g, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
  const QPointF probe = draw::polar(scene.centre(0), scene.radius(0) * 0.92, scene.angleOf(0, 60));
  EXPECT_FALSE(near(view.grab().toImage(), probe, kPrimary, 60));
  // The 1300 is the range pointer's own duration, and the 2000 leaves time for the axis to appear
  // first. By then the pointer rests at 80, past the probe at 60.
  clock->advance(2000 + 1300);
  EXPECT_TRUE(near(view.grab().toImage(), probe, kPrimary, 60));
}
