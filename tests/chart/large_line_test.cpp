#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"
#include "series/line_reduction.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

namespace {

const QColor kLine(0x20, 0x40, 0xE0);

struct XY {
  double x;
  double y;
};

std::vector<XY> sine(int n, double periods = 5) {
  std::vector<XY> points(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) points[size_t(i)] = {double(i), 50 + 40 * std::sin(2 * M_PI * periods * i / n)};
  return points;
}

CartesianChart lineOver(const std::vector<XY>& points, SeriesType type = SeriesType::Line) {
  CartesianChart c;
  c.backgroundColor = Qt::white;
  c.plotAreaBorderWidth = 0;
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.majorGridLines.width = 0;
  c.primaryYAxis.minimum = 0;
  c.primaryYAxis.maximum = 100;
  CartesianSeries s(type);
  s.bind(points).x([](const XY& p, int) { return p.x; }).y([](const XY& p, int) { return p.y; });
  s.color = kLine;
  s.animationDuration = 0;
  c.series.push_back(std::move(s));
  return c;
}

// The first and last rows of a column that the line covers by at least half (on white, red
// falls from 255 to the line's 0x20 as coverage grows); none: -1.
std::pair<int, int> coveredRows(const QImage& image, int column, int top, int bottom) {
  int first = -1, last = -1;
  for (int y = top; y <= bottom; ++y) {
    if (qRed(image.pixel(column, y)) > 255 - (255 - 0x20) / 2) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

// The point a full scan over every point picks: the nearest within reach, the first of equals.
std::optional<int> nearestByScan(const std::vector<XY>& points, const CartesianScene& scene, bool transposed,
                                 QPointF at) {
  std::optional<int> best;
  double bestDistance = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = scene.xScale().toPx(points[i].x), y = scene.yScale().toPx(points[i].y);
    const double d = QLineF(transposed ? QPointF(y, x) : QPointF(x, y), at).length();
    if (d <= 12 && (!best || d < bestDistance)) best = int(i), bestDistance = d;
  }
  return best;
}

}  // namespace

TEST(LineReductionTest, KeepsTheFirstLowestHighestAndLastOfEachColumnInOrder) {
  LineReduction line;
  // Column 0: high before low; column 1: one point; column 2: low first, then the last is the lowest.
  for (QPointF p : {QPointF(0.1, 5), QPointF(0.3, 9), QPointF(0.5, 1), QPointF(0.7, 4), QPointF(0.9, 6),
                    QPointF(1.5, 3), QPointF(2.1, 4), QPointF(2.2, 2), QPointF(2.4, 8), QPointF(2.6, 1)})
    line.add(p);
  line.gap();
  line.add({5.5, 7});
  line.finish();
  ASSERT_EQ(line.runs().size(), 2u);
  EXPECT_EQ(line.runs()[0],
            QPolygonF({{0.1, 5}, {0.3, 9}, {0.5, 1}, {0.9, 6}, {1.5, 3}, {2.1, 4}, {2.4, 8}, {2.6, 1}}));
  EXPECT_EQ(line.runs()[1], QPolygonF({{5.5, 7}}));
  EXPECT_TRUE(line.monotonic(0));
  // Points added after finish() join the last column or start new ones.
  line.add({5.6, 9});
  line.add({5.8, 8});
  line.add({4.2, 0});
  line.finish();
  EXPECT_EQ(line.runs()[1], QPolygonF({{5.5, 7}, {5.6, 9}, {5.8, 8}, {4.2, 0}}));
  EXPECT_TRUE(line.monotonic(1)) << "columns falling all the way";
  line.add({6.5, 3});
  line.finish();
  EXPECT_FALSE(line.monotonic(1)) << "back and forth";
}

// The reduced line drawn in covered spans against every point stroked the plain way with the
// same pen: along each pixel column (row, transposed) both cover the same stretch within a pixel.
TEST(LargeLine, ReducedMillionPointSineCoversThePixelsOfThePlainPolyline) {
  for (bool transposed : {false, true}) {
    SCOPED_TRACE(transposed);
    const auto points = sine(transposed ? 200000 : 1000000);
    CartesianChart chart = lineOver(points);
    chart.isTransposed = transposed;
    const QSize size(400, 300);
    const QImage reduced = render(chart, size, Qt::white);

    const CartesianScene scene(chart, QRectF(QPointF(), QSizeF(size)), Theme::light(), nullptr);
    QPolygonF all;
    all.reserve(qsizetype(points.size()));
    for (const XY& p : points) {
      const double x = scene.xScale().toPx(p.x), y = scene.yScale().toPx(p.y);
      all << (transposed ? QPointF(y, x) : QPointF(x, y));
    }
    QImage plain(size, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::white);
    {
      QPainter p(&plain);
      p.setRenderHint(QPainter::Antialiasing);
      p.setClipRect(scene.plotRect().adjusted(-8, -8, 8, 8));
      p.setPen(QPen(kLine, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(all);
    }
    saveArtefact(reduced, transposed ? "transposed_sine" : "million_point_sine");

    // Transposed images are turned so that the line's columns run across.
    const QTransform turn = QTransform().rotate(90);
    const QImage a = transposed ? reduced.transformed(turn) : reduced;
    const QImage b = transposed ? plain.transformed(turn) : plain;
    const QRect plot =
        transposed ? turn.mapRect(scene.plotRect()).translated(a.width(), 0).toRect() : scene.plotRect().toRect();
    int columns = 0;
    for (int x = plot.left() + 1; x < plot.right(); ++x) {
      const auto [reducedTop, reducedBottom] = coveredRows(a, x, plot.top() - 4, plot.bottom() + 4);
      const auto [plainTop, plainBottom] = coveredRows(b, x, plot.top() - 4, plot.bottom() + 4);
      ASSERT_GE(plainTop, 0) << "column " << x;
      EXPECT_NEAR(reducedTop, plainTop, 1) << "column " << x;
      EXPECT_NEAR(reducedBottom, plainBottom, 1) << "column " << x;
      ++columns;
    }
    EXPECT_GT(columns, transposed ? 200 : 300);
  }
}

// A line that jumps up and down within every pixel column: the columns' wholly covered
// stretches, painted a row at a time across neighbouring columns, leave no hole, and each
// column covers what Qt's own stroke of the reduced line covers. Points that are no numbers
// break the line.
TEST(LargeLine, DenseJaggedLineCoversEachColumnWithoutHoles) {
  std::vector<XY> points(200000);
  for (int i = 0; i < int(points.size()); ++i)
    points[size_t(i)] = {double(i), 50 + 30 * std::sin(i * 0.0001) + (i % 17) * (i % 3 ? 1 : -1)};
  points[70000].y = std::nan("");
  points[140000].x = std::nan("");
  CartesianChart chart = lineOver(points);
  const QSize size(400, 300);
  const QImage reduced = render(chart, size, Qt::white);
  saveArtefact(reduced, "dense_jagged_line");
  const CartesianScene scene(chart, QRectF(QPointF(), QSizeF(size)), Theme::light(), nullptr);
  LineReduction line;
  for (const XY& pt : points) {
    if (std::isnan(pt.x) || std::isnan(pt.y)) line.gap();
    else line.add({scene.xScale().toPx(pt.x), scene.yScale().toPx(pt.y)});
  }
  line.finish();
  ASSERT_EQ(line.runs().size(), 3u);
  QImage stroked(size, QImage::Format_ARGB32_Premultiplied);
  stroked.fill(Qt::white);
  {
    QPainter p(&stroked);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(scene.plotRect().adjusted(-8, -8, 8, 8));
    p.setPen(QPen(kLine, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& run : line.runs()) p.drawPolyline(run);
  }
  const QRect plot = scene.plotRect().toRect();
  for (int x = plot.left() + 1; x < plot.right(); ++x) {
    const auto [top, bottom] = coveredRows(reduced, x, plot.top() - 4, plot.bottom() + 4);
    const auto [strokeTop, strokeBottom] = coveredRows(stroked, x, plot.top() - 4, plot.bottom() + 4);
    ASSERT_GE(top, 0) << "column " << x;
    EXPECT_NEAR(top, strokeTop, 1) << "column " << x;
    EXPECT_NEAR(bottom, strokeBottom, 1) << "column " << x;
    int holes = 0;
    for (int y = top; y <= bottom; ++y) holes += qRed(reduced.pixel(x, y)) > 255 - (255 - 0x20) / 2;
    EXPECT_EQ(holes, 0) << "column " << x;
  }
}

// An append reads and draws only the new points while the axes hold, and looks as a chart
// built from scratch does; one that moves an axis is built from scratch.
TEST(LargeLine, AppendedPointsShowAsInAChartBuiltAnew) {
  for (bool axisMoves : {false, true}) {
    SCOPED_TRACE(axisMoves);
    std::vector<XY> points = sine(100000);
    CartesianChart chart = lineOver(points);
    chart.primaryXAxis.maximum = 100100;
    if (axisMoves) chart.primaryYAxis.maximum.reset();
    ChartView view;
    view.resize(400, 300);
    view.setChart(chart);
    (void)view.toImage();
    points.push_back({100050, axisMoves ? 140.0 : 95.0});
    view.notifyDataAppended();
    const QImage appended = view.toImage();
    ChartView fresh;
    fresh.resize(400, 300);
    fresh.setChart(chart);
    EXPECT_EQ(appended, fresh.toImage());

    const CartesianScene scene(chart, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    const QPointF spike(scene.xScale().toPx(100050), scene.yScale().toPx(points.back().y));
    EXPECT_TRUE(near(appended, spike, kLine, 120));
    // On the way up from the last point before it.
    const QPointF before(scene.xScale().toPx(99999), scene.yScale().toPx(points[99999].y));
    EXPECT_TRUE(near(appended, (before + spike) / 2, kLine, 120));
  }
}

// With the x axis automatic, as a live chart has it, each append moves the axis. The chart then
// shows, pixel for pixel, what one built anew from the same data shows, at sizes where a column
// holds a few points or many, in transposed charts too, over points that are no numbers and an
// append that moves the value axis; and once it has read the points, an append that moves only
// the x axis reads a small part of them again.
TEST(LargeLine, AppendsThatMoveTheXAxisShowAsAChartBuiltAnew) {
  struct Case {
    const char* name;
    bool transposed;
    SeriesType type;
    QSize size;
    int points;
    bool readsFew;  // many points to a column: most are summed up with their neighbours
  };
  const Case cases[] = {{"line", false, SeriesType::Line, {400, 300}, 120000, true},
                        {"few to a column", false, SeriesType::Line, {900, 300}, 7000, false},
                        {"area", false, SeriesType::Area, {400, 300}, 120000, true},
                        {"transposed", true, SeriesType::Line, {300, 400}, 120000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Jagged, at x that are not whole, with a gap and a point without x in the middle.
    std::vector<XY> points;
    const auto next = [&] {
      const int i = int(points.size());
      points.push_back({i * 0.37, 50 + 30 * std::sin(i * 0.0007) + (i % 13) * (i % 3 ? 1 : -1)});
    };
    for (int i = 0; i < c.points; ++i) next();
    points[std::size_t(c.points / 2)].y = std::nan("");
    points[std::size_t(c.points / 3)].y = std::nan("");
    auto reads = std::make_shared<int>(0);
    CartesianChart chart = lineOver(points, c.type);
    chart.isTransposed = c.transposed;
    chart.primaryYAxis.minimum.reset();
    chart.primaryYAxis.maximum.reset();
    chart.series[0].bind(points).x([](const XY& p, int) { return p.x; }).y([reads](const XY& p, int) {
      ++*reads;
      return p.y;
    });
    ChartView view;
    view.resize(c.size);
    view.setChart(chart);
    (void)view.toImage();
    for (int step = 0; step < 24; ++step) {
      SCOPED_TRACE(step);
      next();
      // Past the value axis' range once: that axis moves too.
      if (step == 17) points.back().y = 400;
      *reads = 0;
      view.notifyDataAppended();
      const QImage appended = view.toImage();
      if (c.readsFew && step > 1 && step != 17 && step != 18) {
        EXPECT_LT(*reads, int(points.size()) / 4);
      }
      ChartView fresh;
      fresh.resize(c.size);
      fresh.setChart(chart);
      ASSERT_EQ(appended, fresh.toImage());
    }
  }
}

TEST(LargeLine, HitTestsFindTheNearestPointFromTheData) {
  struct Case {
    const char* name;
    bool transposed;
    bool shuffled;
  };
  const Case cases[] = {{"sorted", false, false}, {"transposed", true, false}, {"unsorted", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<XY> points = sine(200000, 3);
    if (c.shuffled) std::shuffle(points.begin(), points.end(), std::mt19937(7));
    CartesianChart chart = lineOver(points);
    chart.isTransposed = c.transposed;
    const CartesianScene scene(chart, QRectF(0, 0, 400, 300), Theme::light(), nullptr);
    for (int index : {0, 100000, 199999}) {
      const auto it = std::find_if(points.begin(), points.end(), [&](const XY& p) { return p.x == index; });
      const double x = scene.xScale().toPx(it->x), y = scene.yScale().toPx(it->y);
      const QPointF at = (c.transposed ? QPointF(y, x) : QPointF(x, y)) + QPointF(0.7, -0.4);
      const auto hit = scene.hitPoint(at);
      const auto expected = nearestByScan(points, scene, c.transposed, at);
      ASSERT_TRUE(hit) << index;
      ASSERT_TRUE(expected) << index;
      EXPECT_EQ(hit->point, *expected) << index;
      EXPECT_LE(std::abs(points[size_t(hit->point)].x - index), 2000) << index;
    }
    // Where the value axis reads 100, well away from the line.
    const QRectF plot = scene.plotRect();
    EXPECT_FALSE(scene.hitPoint(c.transposed ? QPointF(plot.right() - 1, plot.center().y())
                                             : QPointF(plot.center().x(), plot.top() + 1)));
  }
}

// With the default overlap handling no two labels of an axis meet and none leaves the chart,
// whatever the point count; also with the last label at the far end after an append.
TEST(LargeLine, AxisLabelsNeitherMeetNorLeaveTheChart) {
  const QRectF bounds(0, 0, 1000, 600);
  for (int n : {10, 1000, 100000, 1000000}) {
    for (bool appended : {false, true}) {
      SCOPED_TRACE(n);
      SCOPED_TRACE(appended);
      std::vector<XY> points = sine(n);
      if (appended) points.push_back({double(n), 50});
      CartesianChart chart = lineOver(points);
      chart.primaryYAxis.minimum.reset();
      chart.primaryYAxis.maximum.reset();
      const CartesianScene scene(chart, bounds, Theme::light(), nullptr);
      for (const AxisScale* axis : {&scene.xScale(), &scene.yScale()}) {
        std::vector<QRectF> shown;
        for (const AxisLabel& l : axis->labels())
          if (l.shown) shown.push_back(l.rect);
        ASSERT_GE(shown.size(), 2u);
        for (size_t i = 0; i < shown.size(); ++i) {
          EXPECT_TRUE(bounds.contains(shown[i])) << i;
          for (size_t k = 0; k < i; ++k)
            EXPECT_FALSE(shown[i].adjusted(-1, -1, 1, 1).intersects(shown[k])) << i << " " << k;
        }
      }
      // The far end keeps its label.
      const auto& labels = scene.xScale().labels();
      EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const AxisLabel& l) {
        return l.shown && l.value >= scene.xScale().max() - scene.xScale().interval() * 2;
      }));
    }
  }
}
