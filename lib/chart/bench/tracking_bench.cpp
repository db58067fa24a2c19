// A trackball or crosshair following the pointer over a 100,000-point line: finding the tracked
// point and repainting the view, per move (budget 16 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <chart/view/chart_view.h>

#include <cmath>

namespace {

// ys is declared before view, so it is constructed first and destroyed after it, and outlives the
// chart bound to it.
struct TrackedLine {
  std::vector<double> ys;
  chart::ChartView view;
  QImage image{1060, 400, QImage::Format_ARGB32_Premultiplied};

  explicit TrackedLine(int64_t n) : ys(static_cast<size_t>(n)) {
    // Waves about 6,283 points long with a sawtooth of 0 to 16 on top, so neighbouring points
    // differ: point 20 is about 1 + 3 = 4.
    for (int64_t i = 0; i < n; ++i) ys[size_t(i)] = std::sin(double(i) * 0.001) * 50 + double(i % 17);
    chart::CartesianChart c;
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(ys).x([](double, int i) { return i; }).y([](double y, int) { return y; });
    s.name = QStringLiteral("wave");
    s.animationDuration = 0;
    c.series.push_back(std::move(s));
    c.trackball = chart::TrackballBehavior();
    c.trackball->markerSettings.markerVisibility = chart::TrackballVisibilityMode::Visible;
    c.crosshair = chart::CrosshairBehavior();
    view.resize(1060, 400);
    view.setChart(c);
    view.render(&image);  // lays the chart out once
  }
};

void BM_TrackballMove(benchmark::State& state) {
  TrackedLine line(state.range(0));
  int step = 0;
  for (auto _ : state) {
    // Moves one pixel per step from x = 100 to 899, then jumps back to 100, at a fixed height.
    line.view.showTrackballAt(QPointF(100 + (step++ % 800), 200));
    line.view.render(&line.image);
  }
}
BENCHMARK(BM_TrackballMove)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_CrosshairMove(benchmark::State& state) {
  TrackedLine line(state.range(0));
  int step = 0;
  for (auto _ : state) {
    // Both coordinates move and wrap separately: step 800 is at x = 100, y = 110. step is read
    // twice here, so it is raised in a statement of its own.
    line.view.showCrosshairAt(QPointF(100 + (step % 800), 60 + (step % 250)));
    ++step;
    line.view.render(&line.image);
  }
}
BENCHMARK(BM_CrosshairMove)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
