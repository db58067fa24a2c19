// Grouping, per-point radii, radial bars, funnels and pyramids, shaders, annotations, right to
// left legends, tap to explode and selection.
#include <QTest>
#include <gtest/gtest.h>

#include <chart/format/format.h>
#include <chart/view/chart_view.h>

#include <cmath>

#include "chart_test_support.h"
#include "circular/circular_scene.h"
#include "core/draw.h"
#include "funnel/funnel_scene.h"

using namespace chart;
using namespace charttest;

namespace {

// A point with optional looks: without a color it leaves the choice to the chart, and an empty
// radius string counts as no radius of its own.
struct Point {
  QString x;
  double y;
  std::optional<QColor> color;
  QString radius;
};

CircularSeries over(const std::vector<Point>& points, SeriesType type = SeriesType::Pie) {
  CircularSeries s(type);
  // The series gets shared ownership of a copy, so callers can pass a braced list that dies at the
  // end of the statement.
  s.bind(std::make_shared<const std::vector<Point>>(points))
      .x([](const Point& p, int) { return p.x; })
      .y([](const Point& p, int) { return p.y; })
      .color([](const Point& p, int) { return p.color; })
      .pointRadius(
          [](const Point& p, int) { return p.radius.isEmpty() ? std::optional<QString>() : std::optional(p.radius); });
  // No animation, so a render or a grab taken at once shows the final shape even though the view's
  // clock stands still.
  s.animationDuration = 0;
  return s;
}

CircularChart chartOf(CircularSeries s) {
  CircularChart c;
  c.series.push_back(std::move(s));
  return c;
}

// The same 400 by 300 area that render uses by default and that Shown gives its view. This is what
// lets a test read centres, radii and rectangles from a scene laid out on kBounds and probe those
// places in an image. Change one size and the others must follow.
const QRectF kBounds(0, 0, 400, 300);

// Angles here run clockwise from twelve o'clock, while draw::polar starts at three, hence the 90
// taken off: 0 is the top, 90 the right, 180 the bottom.
QPointF at(const QPointF& centre, double radius, double angle) { return draw::polar(centre, radius, angle - 90); }

// Nine points that add up to 100, so a value is also its percentage. Small Hydro has no colour of
// its own although it is small enough to be grouped with the grey ones.
std::vector<Point> energy() {
  const QColor grey(0xC6C9CF);
  return {{"Coal", 56.2, {}, {}},      {"Large\nHydro", 12.7, {}, {}}, {"Small\nHydro", 1.3, {}, {}},
          {"Wind\nPower", 10, {}, {}}, {"Solar\nPower", 8, {}, {}},    {"Biomass", 2.6, grey, {}},
          {"Nuclear", 1.9, grey, {}},  {"Gas", 7, grey, {}},           {"Diesel", 0.3, grey, {}}};
}

// A view shown at 400×300 on a clock the test drives.
struct Shown {
  ChartView view;
  explicit Shown(const ChartDescription& d) {
    // The clock goes in before the view is shown or given a chart, so nothing runs on real time.
    // The size is also set first, to match kBounds.
    view.setClock(std::make_shared<ManualClock>());
    view.resize(400, 300);
    view.show();
    view.setChart(d);
  }
  // Grabs the widget as it stands now, so taken after a click it includes the click's effect.
  QImage image() { return view.grab().toImage(); }
};

}  // namespace

TEST(CircularKinds, GroupingSumsThePointsAtOrUnderTheThresholdIntoOneSlice) {
  const auto points = energy();
  CircularSeries s = over(points);
  // At 7 the points 1.3, 2.6, 1.9, 7 and 0.3 fall into the group, 13.1 in all, which gives a sweep
  // of 47.16 degrees. Gas shows that the limit itself is included. 56.2, 12.7, 10 and 8 stay
  // slices of their own. The group's index is 9 because the points use 0 to 8.
  s.groupTo = 7;
  const CircularChart c = chartOf(s);
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  ASSERT_EQ(scene.slices().size(), 5u) << "four large slices and the group";
  const auto& group = scene.slices().back();
  EXPECT_EQ(group.index, 9) << "the group stands after the points";
  EXPECT_EQ(group.members, 5) << "Small Hydro, Biomass, Nuclear, Gas (exactly 7) and Diesel";
  EXPECT_NEAR(group.value, 13.1, 1e-9);
  // Small Hydro comes first in the group but has no colour, so the grey has to come from the
  // members that do.
  EXPECT_EQ(group.color, QColor(0xC6C9CF)) << "the grouped points' own colour";
  EXPECT_NEAR(group.sweep, 360 * 13.1 / 100, 1e-6);
}

TEST(CircularKinds, AnglesOfSemiAndFullPies) {
  const std::vector<Point> points{{"A", 28, {}, {}}, {"B", 14, {}, {}}, {"C", 31, {}, {}}};
  struct Case {
    double start, end, first, total;
  };
  // Going clockwise from 270 to 90 passes the top and spans 180 degrees. An equal start and end
  // means a full turn from that angle, not an empty pie, and 0 to 360 is the plain full turn.
  for (const Case& k :
       {Case{270, 90, 270, 180}, Case{30, 30, 30, 360}, Case{100, 100, 100, 360}, Case{0, 360, 0, 360}}) {
    CircularSeries s = over(points);
    s.startAngle = k.start;
    s.endAngle = k.end;
    const CircularChart c = chartOf(s);
    const CircularScene scene(c, kBounds, Theme::light(), nullptr);
    const auto& sl = scene.slices();
    EXPECT_DOUBLE_EQ(sl.front().start, k.first) << k.start << "-" << k.end;
    // The values add up to 73, not 100, so this also shows that the slices are scaled to fill the
    // whole span: the end of the last one, less the start of the first, is the total.
    EXPECT_NEAR(sl.back().start + sl.back().sweep - sl.front().start, k.total, 1e-9) << k.start << "-" << k.end;
  }
  // The semi pie covers the top half only.
  CircularSeries s = over({{"A", 1, kBlue, {}}});
  // With a single point the slice is the whole half disc, so a probe straight up hits it and one
  // straight down meets the background.
  s.startAngle = 270;
  s.endAngle = 90;
  const CircularChart c = chartOf(s);
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  const QImage image = render(c);
  EXPECT_TRUE(near(image, at(scene.centre(), scene.radius() * 0.5, 0), kBlue));
  EXPECT_FALSE(near(image, at(scene.centre(), scene.radius() * 0.5, 180), kBlue));
}

TEST(CircularKinds, RadialBarsSweepTheirShareOfTheMaximumFromTheOutsideIn) {
  const std::vector<Point> points{{"Low", 3500, kBlue, {}}, {"Average", 7200, kRed, {}}, {"High", 10500, kGreen, {}}};
  CircularSeries s = over(points, SeriesType::RadialBar);
  // A bar sweeps 360 times value over maximum: 3500 of 6000 gives 210, 7200 gives 432 and 10500
  // gives 630. Values above the maximum are not cut at 360; the sweep simply runs past a full
  // turn.
  s.maximumValue = 6000;
  s.gap = "3%";
  const CircularChart c = chartOf(s);
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  const auto& sl = scene.slices();
  ASSERT_EQ(sl.size(), 3u);
  EXPECT_DOUBLE_EQ(sl[0].sweep, 210);
  EXPECT_DOUBLE_EQ(sl[1].sweep, 432);
  EXPECT_DOUBLE_EQ(sl[2].sweep, 630);
  EXPECT_DOUBLE_EQ(sl[0].outer, scene.radius()) << "the first ring outermost";
  // Rings are laid from the outside in: the first ends at the series radius, the last begins at
  // the inner radius, and the 3% gap keeps neighbours from touching.
  EXPECT_GT(sl[0].inner, sl[1].outer) << "a gap between rings";
  EXPECT_NEAR(sl[2].inner, scene.innerRadius(), 1e-6);
}

TEST(CircularKinds, TrackLiesBehindItsBar) {
  CircularSeries s = over({{"A", 50, kBlue, {}}}, SeriesType::RadialBar);
  // 50 of 100 is half a turn, so the bar covers the right side, 0 to 180, and leaves the track
  // bare on the left.
  s.maximumValue = 100;
  const CircularChart c = chartOf(s);
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  const QImage image = render(c);
  // Half way through the ring's thickness, away from its anti-aliased edges.
  const double mid = (scene.slices()[0].outer + scene.slices()[0].inner) / 2;
  EXPECT_TRUE(near(image, at(scene.centre(), mid, 90), kBlue, 20));
  // The track is a pale grey whose channels differ from white by only 56 in total, so the
  // tolerance is kept tight to tell the two apart.
  EXPECT_TRUE(near(image, at(scene.centre(), mid, 270), QColor(0xEAECEF), 6)) << "the track past the bar's end";
  EXPECT_TRUE(near(image, at(scene.centre(), scene.innerRadius() * 0.5, 270), Qt::white, 6));
}

TEST(CircularKinds, PointRadiiAreSharesOfTheSeriesRadius) {
  // Equal values split the circle in halves: the first slice is the right half, the second the
  // left, so 90 and 270 are their middles.
  const std::vector<Point> points{{"Argentina", 50, kBlue, "45%"}, {"Somalia", 50, kRed, "95.6%"}};
  const CircularChart c = chartOf(over(points));
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  EXPECT_NEAR(scene.slices()[0].outer, scene.radius() * 0.45, 1e-9);
  EXPECT_NEAR(scene.slices()[1].outer, scene.radius() * 0.956, 1e-9);
  const QImage image = render(c);
  // Each probe sits near a slice's rim: 0.93 is still within 95.6%, 0.40 is within 45%, and 0.50
  // on the same side is already past it and shows the page.
  EXPECT_TRUE(near(image, at(scene.centre(), scene.radius() * 0.93, 270), kRed));
  EXPECT_TRUE(near(image, at(scene.centre(), scene.radius() * 0.40, 90), kBlue));
  EXPECT_TRUE(near(image, at(scene.centre(), scene.radius() * 0.50, 90), Qt::white));
}

TEST(CircularKinds, SweepGradientStartsAtTwelveAndTurnsClockwise) {
  CircularSeries s = over({{"A", 1, {}, {}}});
  CircularChart c = chartOf(s);
  c.onCreateShader = [](const ChartShaderDetails& d) {
    // The stops at 0.05 and 0.95 stand at 18 and 342 degrees. The probes at 10 and 350 lie outside
    // them, where the end colours are plain, and so they catch a gradient that starts elsewhere or
    // turns the other way.
    return QBrush(sweepGradient(d.outerRect.center(), 0, {kRed, kBlue}, {0.05, 0.95}));
  };
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  const QImage image = render(c);
  const double r = scene.radius() * 0.7;
  EXPECT_TRUE(near(image, at(scene.centre(), r, 10), kRed, 30)) << "just right of the top: the first colour";
  EXPECT_TRUE(near(image, at(scene.centre(), r, 350), kBlue, 30)) << "just left of the top: the last colour";
  // Half way round (6 o'clock) the colour is half way between.
  const QColor half = image.pixelColor(at(scene.centre(), r, 180).toPoint());
  // Red goes from 224 to 32 round the circle, so 128 is expected at the bottom.
  EXPECT_NEAR(half.red(), (kRed.red() + kBlue.red()) / 2, 25);
  // The gradient point render mode: each slice's own colour at its middle.
  CircularSeries g = over({{"A", 1, kRed, {}}, {"B", 1, kBlue, {}}});
  // Two equal slices have their middles at 90 and 270, where each shows its pure colour. At 175,
  // just before the boundary, the blend is almost half way to blue. The probes can reuse the first
  // chart's centre and radius since both pies fill the same bounds.
  g.pointRenderMode = PointRenderMode::Gradient;
  const CircularChart gc = chartOf(g);
  const QImage gradient = render(gc);
  EXPECT_TRUE(near(gradient, at(scene.centre(), r, 90), kRed, 30));
  EXPECT_TRUE(near(gradient, at(scene.centre(), r, 270), kBlue, 30));
  EXPECT_FALSE(near(gradient, at(scene.centre(), r, 175), kRed, 30)) << "blended towards the next colour";
}

TEST(CircularKinds, ZeroSlicesGetNoAreaAndNoLabel) {
  CircularSeries s =
      over({{"Food", 23, {}, {}}, {"Loan due", 0, {}, {}}, {"Travel", 32, {}, {}}, {"Movies", 0, {}, {}}});
  s.dataLabel.visible = true;
  s.dataLabel.position = LabelPosition::Outside;
  s.dataLabel.connector.type = ConnectorType::Curve;
  s.dataLabel.connector.length = "20%";
  CircularChart c = chartOf(s);
  QStringList labels;
  // Laying out the scene is enough to raise this callback; nothing is painted in this test. The
  // list is therefore complete once the scene below is built, and a label for a zero point would
  // show up in it as an extra entry.
  c.onDataLabelRender = [&](DataLabelArgs& a) { labels << a.text; };
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  EXPECT_EQ(labels, (QStringList{"23", "32"}));
  // The zero points are left out of the slices altogether, not kept with a sweep of 0, so a
  // position in this list need not match the point's index.
  EXPECT_EQ(scene.slices().size(), 2u);
}

TEST(CircularKinds, TappedSliceMovesOutAndBack) {
  CircularSeries s = over({{"A", 25, kBlue, {}}, {"B", 75, kRed, {}}});
  s.explode = true;
  // A covers 0 to 90, so it moves along 45 degrees by a fifth of the radius. Its rim then reaches
  // 1.2 radii, and the probe at 1.1 is blue only while the slice is out.
  s.explodeOffset = "20%";
  const CircularChart c = chartOf(s);
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  Shown shown(c);
  const QPoint inA = at(scene.centre(), scene.radius() * 0.5, 45).toPoint();
  const QPointF beyond = at(scene.centre(), scene.radius() * 1.1, 45);
  EXPECT_FALSE(near(shown.image(), beyond, kBlue));
  QTest::mouseClick(&shown.view, Qt::LeftButton, {}, inA);
  EXPECT_TRUE(near(shown.image(), beyond, kBlue)) << "pulled out";
  // The moved slice now runs from about 0.2 to 1.2 radii along this line, so the second tap aims
  // at its new middle.
  QTest::mouseClick(&shown.view, Qt::LeftButton, {}, at(scene.centre(), scene.radius() * 0.7, 45).toPoint());
  EXPECT_FALSE(near(shown.image(), beyond, kBlue)) << "a second tap puts it back";
}

TEST(CircularKinds, SelectionTogglesAndDimsTheOthers) {
  SelectionBehavior selection;
  selection.enable = true;
  CircularSeries s = over({{"A", 25, kBlue, {}}, {"B", 75, kRed, {}}});
  // The series receives a copy, yet the test reads the outcome from its own object: copies of a
  // behaviour share one selection. A copy with separate state would leave the checks below without
  // a selection to see.
  s.selectionBehavior = selection;
  CircularChart c = chartOf(s);
  std::vector<bool> events;
  // Records one flag for each change, so the final comparison also catches a missing or repeated
  // event.
  c.onSelectionChanged = [&](const SelectionArgs& a) { events.push_back(a.selected); };
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  Shown shown(c);
  // An opaque white ground gives the dimmed slice a known colour to blend with. Red at half
  // opacity over white differs from kRed by about 240 in total, far beyond the tolerance of 20.
  shown.view.setStyleSheet("background: white");
  const QPoint inA = at(scene.centre(), scene.radius() * 0.5, 45).toPoint();
  const QPointF inB = at(scene.centre(), scene.radius() * 0.5, 200);
  QTest::mouseClick(&shown.view, Qt::LeftButton, {}, inA);
  // Asserts, since the next line reads through the result.
  ASSERT_TRUE(selection.selected());
  EXPECT_EQ(selection.selected()->point, 0);
  QImage image = shown.image();
  EXPECT_TRUE(near(image, at(scene.centre(), scene.radius() * 0.5, 45), kBlue, 10));
  EXPECT_FALSE(near(image, inB, kRed, 20)) << "the unselected slice at half opacity";
  QTest::mouseClick(&shown.view, Qt::LeftButton, {}, inA);
  EXPECT_FALSE(selection.selected()) << "toggled off";
  EXPECT_TRUE(near(shown.image(), inB, kRed, 10));
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  // A new behaviour starts with nothing selected.
  EXPECT_FALSE(SelectionBehavior().selected());
}

TEST(CircularKinds, LegendItemHidesItsSegmentAndRightToLeftStartsAtTheRight) {
  const std::vector<Point> points{{"Coal", 56.2, kBlue, {}}, {"Gas", 20, kRed, {}}, {"Wind", 20, kGreen, {}}};
  CircularSeries s = over(points, SeriesType::Doughnut);
  s.legendIcon = Shape::Rectangle;  // a solid icon to probe
  CircularChart c = chartOf(s);
  c.legend.visible = true;
  c.legend.position = LegendPosition::Bottom;
  Shown shown(c);
  const CircularScene ltr(c, kBounds, Theme::light(), nullptr);
  const QRectF legend = ltr.legendRect();
  ASSERT_FALSE(legend.isEmpty());
  // Six pixels in from the legend's edge, at mid height, falls on the first item's icon. The same
  // point serves as a colour probe and as the place to click.
  const QPointF firstIcon(legend.left() + 6, legend.center().y());
  EXPECT_TRUE(near(shown.image(), firstIcon, kBlue, 20)) << "left to right: the first item leftmost";
  // Coal has 56.2 of 96.2, about 210 degrees, so 90 lies well inside it. With Coal hidden, Gas and
  // Wind take 180 degrees each and the same point turns red.
  const QPointF onCoal = at(ltr.centre(), (ltr.radius() + ltr.innerRadius()) / 2, 90);
  QTest::mouseClick(&shown.view, Qt::LeftButton, {}, firstIcon.toPoint());
  EXPECT_FALSE(shown.view.isPointVisible(0));
  EXPECT_FALSE(near(shown.image(), onCoal, kBlue, 30)) << "Coal hidden, the others fill the ring";
  QTest::mouseClick(&shown.view, Qt::LeftButton, {}, firstIcon.toPoint());
  EXPECT_TRUE(near(shown.image(), onCoal, kBlue, 30)) << "and back";

  // Right to left from the view's direction: the first item at the right, its icon after its text.
  shown.view.setLayoutDirection(Qt::RightToLeft);
  const QImage mirrored = shown.image();
  // The legend keeps its rectangle and only its contents are mirrored, so the probe moves from 6
  // pixels inside the left edge to 6 inside the right.
  EXPECT_TRUE(near(mirrored, QPointF(legend.right() - 6, legend.center().y()), kBlue, 20));
  EXPECT_FALSE(near(mirrored, firstIcon, kBlue, 20));
}

TEST(CircularKinds, LegendItemBuilderSizesAndPaintsItems) {
  CircularSeries s = over({{"A", 1, kBlue, {}}, {"B", 1, kRed, {}}});
  CircularChart c = chartOf(s);
  c.legend.visible = true;
  c.legend.position = LegendPosition::Bottom;
  QStringList painted;
  // The first function gives an item's size and the second paints it into the rectangle laid out
  // for it.
  c.legend.itemBuilder = LegendItemBuilder{[](const LegendItemDetails&) { return QSizeF(60, 40); },
                                           [&](QPainter& p, const QRectF& r, const LegendItemDetails& d) {
                                             painted << d.text;
                                             p.fillRect(r, kGreen);
                                           }};
  const QImage image = render(c);
  // Exact equality means the painter runs once per item in a render, in point order.
  EXPECT_EQ(painted, (QStringList{"A", "B"}));
  // Two items of 60 by 40 are 4800 pixels; 200 are allowed for edges. No slice is green, so only
  // the items count.
  EXPECT_GT(count(image, kGreen), 2 * 60 * 40 - 200);
}

TEST(CircularKinds, AnnotationsSitInTheHoleAtTheirSize) {
  CircularSeries s = over({{"A", 1, kBlue, {}}}, SeriesType::Doughnut);
  CircularChart c = chartOf(s);
  c.annotations.push_back(raisedCircleAnnotation(kRed, 10));
  // Percentages are taken from the hole: at 50% the circle's radius is half the inner radius, so
  // 0.4 of it lies within and 0.6 outside.
  c.annotations.back().width = c.annotations.back().height = "50%";
  QImage dot(4, 4, QImage::Format_ARGB32);
  dot.fill(Qt::black);
  // The 4 by 4 black dot is stretched to 20 by 20 and recoloured by the tint. Coming after the
  // circle in the list, it is painted on top. It reaches 10 pixels from the centre, so the probe
  // at 14 misses it.
  c.annotations.push_back(imageAnnotation(dot, QSizeF(20, 20), kGreen));
  const CircularScene scene(c, kBounds, Theme::light(), nullptr);
  const QImage image = render(c);
  const QPointF centre = scene.centre();
  EXPECT_TRUE(near(image, centre, kGreen, 10)) << "the tinted image, 20 by 20 at the centre";
  EXPECT_FALSE(near(image, centre + QPointF(14, 0), kGreen, 10));
  EXPECT_TRUE(near(image, centre + QPointF(scene.innerRadius() * 0.4, 0), kRed, 10)) << "the circle: half the hole";
  EXPECT_FALSE(near(image, centre + QPointF(scene.innerRadius() * 0.6, 0), kRed, 40));
}

TEST(FunnelKinds, HeightsFollowTheValuesFromTheBottomUp) {
  const std::vector<Pt> points{{"Purchased ", 150}, {"Requested", 300}, {"Visitors", 3000}};
  FunnelChart f;
  f.series = charttest::over(FunnelSeries(), points);
  f.series.animationDuration = 0;
  const FunnelScene funnel(f, kBounds, Theme::light(), nullptr);
  PyramidChart p;
  p.series = charttest::over(PyramidSeries(), points);
  // The gap ratio is the share of the figure's height that all gaps take together, here 10% over
  // two gaps. The segments divide the rest, so their heights keep the proportion 1 to 2 to 20 of
  // 150, 300 and 3000, as they do in the funnel.
  p.series.gapRatio = 0.1;
  const FunnelScene pyramid(p, kBounds, Theme::light(), nullptr);
  for (const FunnelScene* scene : {&funnel, &pyramid}) {
    const auto& seg = scene->segments();
    ASSERT_EQ(seg.size(), 3u);
    EXPECT_NEAR(seg[0].bottom, scene->figure().bottom(), 1e-9) << "the first point at the bottom";
    EXPECT_LT(seg[2].top, seg[1].top);
    const double h0 = seg[0].bottom - seg[0].top, h1 = seg[1].bottom - seg[1].top, h2 = seg[2].bottom - seg[2].top;
    EXPECT_NEAR(h1 / h0, 2, 1e-9);
    EXPECT_NEAR(h2 / h0, 20, 1e-9);
  }
  const double gaps = pyramid.figure().height() - (pyramid.segments()[2].bottom - pyramid.segments()[2].top) -
                      (pyramid.segments()[1].bottom - pyramid.segments()[1].top) -
                      (pyramid.segments()[0].bottom - pyramid.segments()[0].top);
  EXPECT_NEAR(gaps, pyramid.figure().height() * 0.1, 1e-6);
  // Ten pixels are kept free at the top and the bottom, and the figure takes 80% of what remains:
  // 224.
  EXPECT_NEAR(funnel.figure().height(), (300 - 20) * 0.8, 1e-9);
}

TEST(FunnelKinds, ShapesNarrowToTheNeckOrTheApex) {
  const std::vector<Pt> points{{"A", 1}, {"B", 1}};
  FunnelChart f;
  f.series = charttest::over(FunnelSeries(), points);
  f.series.animationDuration = 0;
  // Points take palette colours in order and are stacked from the bottom, so blue is the lower
  // half and red the upper.
  f.palette = {kBlue, kRed};
  const FunnelScene funnel(f, kBounds, Theme::light(), nullptr);
  const QRectF box = funnel.figure();
  const QImage image = render(f);
  // Top: full width; bottom: the neck, 20% of the width.
  EXPECT_TRUE(near(image, QPointF(box.left() + 3, box.top() + 2), kRed));
  // A neck of 20% reaches 10% of the width to each side of the middle; 8% is inside it and 12%
  // outside.
  EXPECT_TRUE(near(image, QPointF(box.center().x() + box.width() * 0.08, box.bottom() - 3), kBlue));
  EXPECT_FALSE(near(image, QPointF(box.center().x() + box.width() * 0.12, box.bottom() - 3), kBlue));
  PyramidChart p;
  p.series = charttest::over(PyramidSeries(), points);
  p.series.animationDuration = 0;
  p.palette = {kBlue, kRed};
  const QImage pyramid = render(p);
  // The pyramid is probed with the funnel's box, which works because both figures fill the same
  // area. Its left corner is filled at the base and empty at the top, the reverse of the funnel.
  EXPECT_TRUE(near(pyramid, QPointF(box.left() + 3, box.bottom() - 2), kBlue)) << "the base at the bottom";
  EXPECT_FALSE(near(pyramid, QPointF(box.left() + 3, box.top() + 2), kRed)) << "the apex at the top";
}

TEST(FunnelKinds, TooltipNamesTheSegmentUnderATap) {
  const std::vector<Pt> points{{"Purchased ", 150}, {"Visitors", 3000}};
  FunnelChart f;
  f.series = charttest::over(FunnelSeries(), points);
  // Assigning a behaviour is what gives the chart a tooltip. In the format, point.x and point.y
  // are replaced and the rest is kept as written.
  f.tooltip = TooltipBehavior();
  f.tooltip->format = "point.x : point.y%";
  Shown shown(f);
  const FunnelScene scene(f, kBounds, Theme::light(), nullptr);
  const auto& seg = scene.segments()[0];
  QTest::mouseClick(&shown.view, Qt::LeftButton, {},
                    QPoint(int(scene.figure().center().x()), int((seg.top + seg.bottom) / 2)));
  // Two spaces stand before the colon: one ends the name, the other belongs to the format. The
  // value 150 appears without decimals.
  EXPECT_EQ(shown.view.tooltipText(), "Purchased  : 150%") << "the trailing space kept";
}

TEST(Format, CompactCurrency) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // Thousands become K and millions M, with one decimal: 7200 is 7.2K and 1500000 is 1.5M.
  EXPECT_EQ(format::compactCurrency(7200, us), "$7.2K");
  EXPECT_EQ(format::compactCurrency(3500, us), "$3.5K");
  EXPECT_EQ(format::compactCurrency(1500000, us), "$1.5M");
  EXPECT_EQ(format::compactCurrency(7200, QLocale::c()), "$7.2K") << "dollars where the locale has no currency";
}
