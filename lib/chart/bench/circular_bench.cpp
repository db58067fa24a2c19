// Build and paint of circular, funnel and pyramid charts at many points; slices, rings and
// segments thinner than a pixel merge.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chart/view/chart_description.h>

#include <cmath>

#include "view/scene_factory.h"

namespace {

// Values run from 1 to just under 14, so no point is zero or negative, and they jump about instead
// of rising in order: the first three are 1, 8.31 and 2.62.
std::vector<double> values(int64_t n) {
  std::vector<double> ys(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) ys[size_t(i)] = 1 + std::fmod(double(i) * 7.31, 13.0);
  return ys;
}

template <class S>
void bindValues(S& s, const std::vector<double>& ys) {
  s.bind(ys).x([](double, int i) { return QString::number(i); }).y([](double y, int) { return y; });
  s.animationDuration = 0;
}

// The order is shared with kNames, which is indexed by kind, and with the range 0 to 5 in the
// registration below; a new kind needs all three changed together.
enum Kind { GroupedPie, GradientPie, RadialBar, Funnel, Pyramid, Pie };

chart::ChartDescription describe(Kind kind, const std::vector<double>& ys) {
  if (kind == Funnel || kind == Pyramid) {
    if (kind == Funnel) {
      chart::FunnelChart f;
      bindValues(f.series, ys);
      return f;
    }
    chart::PyramidChart p;
    bindValues(p.series, ys);
    return p;
  }
  chart::CircularChart c;
  chart::CircularSeries s(kind == RadialBar ? chart::SeriesType::RadialBar : chart::SeriesType::Pie);
  bindValues(s, ys);
  if (kind == GroupedPie) s.groupTo = 10;  // about three quarters of the points in one slice
  if (kind == GradientPie) s.pointRenderMode = chart::PointRenderMode::Gradient;
  if (kind == RadialBar) s.cornerStyle = chart::CircularCornerStyle::BothCurve;
  c.series.push_back(std::move(s));
  return c;
}

const char* const kNames[] = {"grouped pie", "gradient pie", "radial bar", "funnel", "pyramid", "pie"};

// The data and the description are made before the loop, so an iteration times building a scene
// and painting it. The painter ends with each iteration, as only one may be active on an image at
// a time. The image is not cleared between iterations, so each chart is painted over the last.
void BM_CircularBuildAndPaint(benchmark::State& state) {
  const auto ys = values(state.range(0));
  const Kind kind = Kind(state.range(1));
  const auto d = describe(kind, ys);
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const auto scene = chart::makeScene(d, QRectF(0, 0, 800, 600), chart::Theme::light(), nullptr);
    QPainter p(&image);
    scene->paint(p, 0);
  }
  state.SetLabel(kNames[kind]);
}

}  // namespace

BENCHMARK(BM_CircularBuildAndPaint)
    ->ArgsProduct({{100'000}, benchmark::CreateDenseRange(0, 5, 1)})
    ->Unit(benchmark::kMillisecond);
