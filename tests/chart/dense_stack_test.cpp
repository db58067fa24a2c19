#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "chart_test_support.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

struct Value {
  double x;
  double y;  // NaN: an empty point
};

// Three series over the same x (thousands of points to the plot's few hundred pixels, where many):
// values of both signs and some empty points.
std::vector<std::vector<Value>> denseStacks(int n, bool descending) {
  std::vector<std::vector<Value>> out(3);
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < n; ++i) {
      double y = 20 + 15 * std::sin(i * 0.013 * (s + 1)) - (s == 1 ? 22 : 0);
      if ((i + 7 * s) % 397 == 0) y = std::numeric_limits<double>::quiet_NaN();
      out[std::size_t(s)].push_back({double(descending ? n - i : i), y});
    }
  return out;
}

// `ownColours`: each point coloured by a mapper with its series' colour, which makes the series
// keep a geometry per point while drawing the same; without it they stack from the data.
CartesianChart stackChart(const std::vector<std::vector<Value>>& data, SeriesType type, EmptyPointMode empty,
                          bool ownColours) {
  CartesianChart c;
  c.backgroundColor = Qt::white;
  const QColor colours[] = {kBlue, kRed, kGreen};
  for (std::size_t s = 0; s < data.size(); ++s) {
    CartesianSeries series(type);
    series.animationDuration = 0;
    series.emptyPointMode = empty;
    series.color = colours[s];
    series.name = QString("S%1").arg(s);
    auto binding =
        series.bind(data[s]).x([](const Value& v, int) { return v.x; }).y([](const Value& v, int) { return v.y; });
    if (ownColours) binding.color([colour = colours[s]](const Value&, int) { return colour; });
    c.series.push_back(std::move(series));
  }
  return c;
}

QImage paint(const CartesianScene& scene) {
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  scene.paint(p, 0);
  return image;
}

}  // namespace

// A dense stack drawn straight from its data looks, hit-tests, tooltips and tracks as the same
// stack kept point by point does.
TEST(DenseStack, FromTheDataMatchesThePointByPointStack) {
  struct Case {
    SeriesType type;
    bool descending;
    EmptyPointMode empty;
    int points = 2000;
  };
  const Case cases[] = {
      {SeriesType::StackedLine, false, EmptyPointMode::Gap},
      {SeriesType::StackedArea, false, EmptyPointMode::Gap},
      {SeriesType::StackedLine100, false, EmptyPointMode::Drop},
      {SeriesType::StackedArea100, true, EmptyPointMode::Zero},
      {SeriesType::StackedLine, true, EmptyPointMode::Gap},
      {SeriesType::StackedColumn, false, EmptyPointMode::Gap},
      {SeriesType::StackedBar, false, EmptyPointMode::Zero},
      {SeriesType::StackedColumn100, false, EmptyPointMode::Gap},
      {SeriesType::StackedBar100, false, EmptyPointMode::Drop},
      {SeriesType::StackedColumn, true, EmptyPointMode::Gap},
      // Ordinary sizes, a point every few pixels.
      {SeriesType::StackedArea, false, EmptyPointMode::Gap, 15},
      {SeriesType::StackedLine100, false, EmptyPointMode::Drop, 15},
      {SeriesType::StackedArea100, true, EmptyPointMode::Gap, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.type));
    SCOPED_TRACE(k.descending);
    SCOPED_TRACE(k.points);
    const int n = k.points;
    const auto data = denseStacks(n, k.descending);
    const CartesianChart fromData = stackChart(data, k.type, k.empty, false);
    const CartesianChart kept = stackChart(data, k.type, k.empty, true);
    const QRectF bounds(0, 0, 400, 300);
    const CartesianScene a(fromData, bounds, Theme::light(), nullptr);
    const CartesianScene b(kept, bounds, Theme::light(), nullptr);
    const QImage image = paint(a);
    EXPECT_EQ(image, paint(b));
    EXPECT_GT(count(image, kRed), 100);
    EXPECT_EQ(a.yScale().min(), b.yScale().min());
    EXPECT_EQ(a.yScale().max(), b.yScale().max());

    // Where the kept stack puts some points of each series, and a few places between them.
    std::vector<QPointF> probes{QPointF(200, 150), QPointF(57.5, 80.25), QPointF(390, 20)};
    for (int s = 0; s < 3; ++s)
      for (int i : {0, 1, n / 3, n / 2, n * 3 / 4, n - 1})
        if (const auto t = b.tooltip({s, i}, TooltipBehavior())) probes.push_back(t->anchor + QPointF(0.3, -0.4));
    ASSERT_GT(probes.size(), 15u);
    for (const QPointF& at : probes) {
      SCOPED_TRACE(QString("%1,%2").arg(at.x()).arg(at.y()).toStdString());
      const std::optional<PointRef> hit = a.hitPoint(at);
      const std::optional<PointRef> expected = b.hitPoint(at);
      ASSERT_EQ(hit.has_value(), expected.has_value());
      if (hit) {
        EXPECT_EQ(hit->series, expected->series);
        EXPECT_EQ(hit->point, expected->point);
        const auto shown = a.tooltip(*hit, TooltipBehavior()), wanted = b.tooltip(*expected, TooltipBehavior());
        ASSERT_TRUE(shown && wanted);
        EXPECT_EQ(shown->args.text, wanted->args.text);
        EXPECT_NEAR(shown->anchor.x(), wanted->anchor.x(), 1e-9);
        EXPECT_NEAR(shown->anchor.y(), wanted->anchor.y(), 1e-9);
        EXPECT_EQ(shown->color, wanted->color);
      }
      const Tracking tracked = a.trackball(at, TrackballBehavior()), wantedTrack = b.trackball(at, TrackballBehavior());
      ASSERT_EQ(tracked.points.size(), wantedTrack.points.size());
      for (std::size_t i = 0; i < tracked.points.size(); ++i) {
        EXPECT_EQ(tracked.points[i].pointIndex, wantedTrack.points[i].pointIndex);
        EXPECT_EQ(tracked.points[i].y, wantedTrack.points[i].y);
        EXPECT_NEAR(tracked.points[i].position.x(), wantedTrack.points[i].position.x(), 1e-9);
        EXPECT_NEAR(tracked.points[i].position.y(), wantedTrack.points[i].position.y(), 1e-9);
      }
    }
  }
}

// A point stacked from the data stands at the sum of its value and those of its sign below it; in a
// 100 % stack, at that sum's share of all the values at its x.
TEST(DenseStack, TooltipStandsOnTheStackBelow) {
  const auto data = denseStacks(2000, false);
  for (SeriesType type : {SeriesType::StackedArea, SeriesType::StackedArea100, SeriesType::StackedColumn}) {
    SCOPED_TRACE(int(type));
    const CartesianChart c = stackChart(data, type, EmptyPointMode::Gap, false);
    const CartesianScene scene(c, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    for (int i : {10, 1000, 1700}) {
      // Series 2 stands on the values of its sign below it.
      double top = 0, sum = 0;
      for (int k = 0; k < 3; ++k) {
        const double y = data[std::size_t(k)][std::size_t(i)].y;
        sum += std::abs(y);
        if ((y >= 0) == (data[2][std::size_t(i)].y >= 0)) top += y;
      }
      if (type == SeriesType::StackedArea100) top = 100 * top / sum;
      const auto t = scene.tooltip({2, i}, TooltipBehavior());
      ASSERT_TRUE(t);
      EXPECT_NEAR(t->anchor.y(), scene.yScale().toPx(top), 1e-6);
    }
  }
}
