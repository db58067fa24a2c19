#include <QTest>
#include <gtest/gtest.h>

#include <chart/view/chart_view.h>

#include "chart_test_support.h"

using namespace chart;

namespace {

struct ZoomXY {
  double x, y;
};

// 0..100 on x, y = x.
const std::vector<ZoomXY> kZoomLine = [] {
  std::vector<ZoomXY> v;
  for (int i = 0; i <= 100; ++i) v.push_back({double(i), double(i)});
  return v;
}();

class ZoomPan : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<ManualClock>();
    view.setClock(clock);
    view.resize(400, 300);
    view.show();
  }

  CartesianChart chart() const {
    CartesianChart c;
    c.key = "line";
    CartesianSeries s(SeriesType::Line);
    s.bind(kZoomLine).x([](const ZoomXY& p, int) { return p.x; }).y([](const ZoomXY& p, int) { return p.y; });
    s.animationDuration = 0;
    c.series.push_back(std::move(s));
    c.zoomPanBehavior = zoom;
    return c;
  }

  // Press, move in steps, release.
  void drag(QPoint from, QPoint to, int steps = 4) {
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(&view, from + (to - from) * i / steps);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  }

  std::shared_ptr<ManualClock> clock;
  ChartView view;
  ZoomPanBehavior zoom;
};

}  // namespace

TEST_F(ZoomPan, DragPansAZoomedAxisAndStopsAtItsEnd) {
  zoom.enablePanning = true;
  zoom.zoomMode = ZoomMode::X;
  view.setChart(chart());
  // Not zoomed: a drag moves nothing.
  drag({200, 150}, {120, 150});
  EXPECT_EQ(view.visibleRange(true), std::pair(0.0, 100.0));
  zoom.zoomByFactor(0.5);
  const auto [from, to] = view.visibleRange(true);
  EXPECT_NEAR(to - from, 50, 1e-9);
  drag({200, 150}, {120, 150});
  EXPECT_GT(view.visibleRange(true).first, from);
  EXPECT_NEAR(view.visibleRange(true).second - view.visibleRange(true).first, 50, 1e-9);
  // Far to the left: never past the end.
  drag({300, 150}, {20, 150});
  drag({300, 150}, {20, 150});
  EXPECT_NEAR(view.visibleRange(true).second, 100, 1e-9);
}
