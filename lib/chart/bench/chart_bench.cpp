// Draw time of a line series against its point count, in a plot about 1,000 pixels wide.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chart/core/cartesian_chart.h>

#include <cmath>

#include "view/cartesian_scene.h"

namespace {

chart::CartesianChart lineChart(const std::vector<double>& ys) {
  chart::CartesianChart c;
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.bind(ys).x([](double, int i) { return i; }).y([](double y, int) { return y; });
  c.series.push_back(std::move(s));
  return c;
}

std::vector<double> wave(int64_t n) {
  std::vector<double> ys(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) ys[size_t(i)] = std::sin(double(i) * 0.001) * 50 + double(i % 17);
  return ys;
}

// Description to pixels: reading the points, scales, per-column reduction and painting.
void BM_LineBuildAndPaint(benchmark::State& state) {
  const auto ys = wave(state.range(0));
  const auto chart = lineChart(ys);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    chart::CartesianScene scene(chart, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
    QPainter p(&image);
    scene.paint(p, 0);
  }
}

// A repaint of a laid-out chart: follows the plot's width, not the point count.
void BM_LinePaint(benchmark::State& state) {
  const auto ys = wave(state.range(0));
  const auto chart = lineChart(ys);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  chart::CartesianScene scene(chart, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
  for (auto _ : state) {
    QPainter p(&image);
    scene.paint(p, 0);
  }
}

}  // namespace

BENCHMARK(BM_LineBuildAndPaint)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePaint)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
