// A pan step, a wheel-zoom step and an append while auto-scrolled on a 100,000-point line, each
// through the view as a user's input would go: the input, then the repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>
#include <chart/view/chart_view.h>

#include <cmath>

namespace {

std::vector<double> zoomWave(int64_t n) {
  std::vector<double> ys(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) ys[size_t(i)] = std::sin(double(i) * 0.001) * 50 + double(i % 17);
  return ys;
}

chart::CartesianChart zoomLine(const std::shared_ptr<std::vector<double>>& ys, const chart::ZoomPanBehavior& zoom) {
  chart::CartesianChart c;
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.animationDuration = 0;
  s.bind(std::shared_ptr<const std::vector<double>>(ys)).x([](double, int i) { return i; }).y([](double y, int) {
    return y;
  });
  c.series.push_back(std::move(s));
  c.zoomPanBehavior = zoom;
  return c;
}

void paintView(chart::ChartView& view, QImage& image) {
  QPainter p(&image);
  view.render(&p);
}

void BM_PanStep(benchmark::State& state) {
  auto ys = std::make_shared<std::vector<double>>(zoomWave(state.range(0)));
  chart::ZoomPanBehavior zoom;
  zoom.enablePanning = true;
  zoom.zoomMode = chart::ZoomMode::X;
  chart::ChartView view;
  view.resize(1060, 400);
  view.setChart(zoomLine(ys, zoom));
  // A tenth, or the smallest factor: a hundredth of the line in view.
  zoom.zoomByFactor(state.range(1) / 100.0);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    // Back and forth across the whole range.
    zoom.panToDirection((step++ / 60) % 2 ? "left" : "right");
    paintView(view, image);
  }
}

void BM_WheelZoomStep(benchmark::State& state) {
  auto ys = std::make_shared<std::vector<double>>(zoomWave(state.range(0)));
  chart::ZoomPanBehavior zoom;
  zoom.enableMouseWheelZooming = true;
  chart::ChartView view;
  view.resize(1060, 400);
  view.setChart(zoomLine(ys, zoom));
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    // Ten notches in, ten out, about a point off the middle.
    const int delta = (step++ / 10) % 2 ? -120 : 120;
    QWheelEvent e(QPointF(600, 200), QPointF(600, 200), {}, QPoint(0, delta), Qt::NoButton, {}, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(&view, &e);
    paintView(view, image);
  }
}

void BM_AppendWhileAutoScrolled(benchmark::State& state) {
  auto ys = std::make_shared<std::vector<double>>(zoomWave(state.range(0)));
  ys->reserve(ys->size() + 10'000'000);
  chart::ZoomPanBehavior zoom;
  zoom.enablePanning = true;
  chart::ChartView view;
  view.resize(1060, 400);
  chart::CartesianChart c = zoomLine(ys, zoom);
  c.primaryXAxis.autoScrollingDelta = 1000;
  view.setChart(c);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    ys->push_back(std::sin(double(ys->size()) * 0.001) * 50);
    view.notifyDataAppended();
    paintView(view, image);
  }
}

}  // namespace

BENCHMARK(BM_PanStep)->Args({100'000, 10})->Args({100'000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelZoomStep)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendWhileAutoScrolled)->Arg(100'000)->Unit(benchmark::kMillisecond);
