// Draw time of a line series against its point count, in a plot about 1,000 pixels wide.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <chart/core/cartesian_chart.h>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>

#include <cmath>

#include "view/cartesian_scene.h"

namespace {

// The index serves as x, so the vector holds y values only and its length alone sets the extent of
// the x axis.
chart::CartesianChart lineChart(const std::vector<double>& ys) {
  chart::CartesianChart c;
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.bind(ys).x([](double, int i) { return i; }).y([](double y, int) { return y; });
  c.series.push_back(std::move(s));
  return c;
}

// A slow sine, one period in about 6,283 points, under a sawtooth of 0 to 16 that restarts every
// 17 points. Neighbouring points therefore differ, and y stays between -50 and 66 whatever n is.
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
    // Built inside the loop, so that layout counts towards the time; data, chart and image are
    // made once outside it. The image is not cleared between iterations, so each frame paints over
    // the last one.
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
  // Built before the loop, so that the timing covers painting alone; this is the one difference
  // from BM_LineBuildAndPaint.
  chart::CartesianScene scene(chart, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
  for (auto _ : state) {
    QPainter p(&image);
    scene.paint(p, 0);
  }
}

// One point of the multi-value kinds.
struct Mark {
  // marks() fills these by position, so a change of order here must be made there too.
  double y, low, high, open, close, size;
};

// The same wave as wave(), widened into a full mark. Point 0 has y 0, low -3, high 4, open -1,
// close 1.5 and size 1: open and close always lie within low and high, and the size cycles from 1
// to 7.
std::vector<Mark> marks(int64_t n) {
  std::vector<Mark> out(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    const double mid = std::sin(double(i) * 0.001) * 50 + double(i % 17);
    out[size_t(i)] = {mid, mid - 3, mid + 4, mid - 1, mid + 1.5, double(i % 7) + 1};
  }
  return out;
}

// The benchmark's second argument is an index into this table, and its registration takes the
// range from the table's size. A kind added here also needs a case in kindName, or it is labelled
// "error bar".
const chart::SeriesType kKinds[] = {chart::SeriesType::Column,        chart::SeriesType::RangeColumn,
                                    chart::SeriesType::RangeArea,     chart::SeriesType::Bubble,
                                    chart::SeriesType::Candle,        chart::SeriesType::Hilo,
                                    chart::SeriesType::HiloOpenClose, chart::SeriesType::Histogram,
                                    chart::SeriesType::BoxAndWhisker, chart::SeriesType::ErrorBar};

const char* kindName(chart::SeriesType t) {
  switch (t) {
    case chart::SeriesType::Column: return "column";
    case chart::SeriesType::RangeColumn: return "range column";
    case chart::SeriesType::RangeArea: return "range area";
    case chart::SeriesType::Bubble: return "bubble";
    case chart::SeriesType::Candle: return "candle";
    case chart::SeriesType::Hilo: return "hilo";
    case chart::SeriesType::HiloOpenClose: return "hilo open close";
    case chart::SeriesType::Histogram: return "histogram";
    case chart::SeriesType::BoxAndWhisker: return "box and whisker";
    default: return "error bar";
  }
}

// Description to pixels for the other kinds; a box holds ten values, so a tenth of the points.
void BM_KindBuildAndPaint(benchmark::State& state) {
  // range(0) is the number of points and range(1) the index of the kind.
  const auto type = kKinds[state.range(1)];
  const auto data = marks(state.range(0));
  std::vector<std::vector<double>> boxes;
  chart::CartesianChart c;
  chart::CartesianSeries s(type);
  s.animationDuration = 0;
  if (type == chart::SeriesType::BoxAndWhisker) {
    // Only full groups of ten become boxes: 100,000 points give 10,000 boxes, while 25 would give
    // two and leave the last five points out.
    for (size_t i = 0; i + 10 <= data.size(); i += 10) {
      boxes.emplace_back();
      for (size_t k = 0; k < 10; ++k) boxes.back().push_back(data[i + k].y);
    }
    s.bind(boxes).x([](const std::vector<double>&, int i) { return i; }).values([](const std::vector<double>& v, int) {
      return v;
    });
  } else {
    // All the mappers are set whatever the kind, so that one binding serves every kind but the box
    // plot.
    s.bind(data)
        .x([](const Mark&, int i) { return i; })
        .y([](const Mark& m, int) { return m.y; })
        .low([](const Mark& m, int) { return m.low; })
        .high([](const Mark& m, int) { return m.high; })
        .open([](const Mark& m, int) { return m.open; })
        .close([](const Mark& m, int) { return m.close; })
        .size([](const Mark& m, int) { return m.size; });
  }
  if (type == chart::SeriesType::Histogram) s.binInterval = 1;
  c.series.push_back(std::move(s));
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  // The label names the kind in the results, where the arguments show only its index.
  state.SetLabel(kindName(type));
  for (auto _ : state) {
    chart::CartesianScene scene(c, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
    QPainter p(&image);
    scene.paint(p, 0);
  }
}

// The step, stacked, 100 % stacked, spline range and waterfall kinds; a sum every 1,000 points.
const chart::SeriesType kMoreKinds[] = {
    chart::SeriesType::StepLine,         chart::SeriesType::StepArea,       chart::SeriesType::StackedLine,
    chart::SeriesType::StackedArea,      chart::SeriesType::StackedArea100, chart::SeriesType::StackedBar100,
    chart::SeriesType::StackedColumn100, chart::SeriesType::StackedLine100, chart::SeriesType::SplineRangeArea,
    chart::SeriesType::Waterfall,        chart::SeriesType::StackedColumn,  chart::SeriesType::StackedBar};

// Waterfall has no case of its own, so a kind added to kMoreKinds without a case here would also
// be labelled "waterfall".
const char* moreKindName(chart::SeriesType t) {
  switch (t) {
    case chart::SeriesType::StepLine: return "step line";
    case chart::SeriesType::StepArea: return "step area";
    case chart::SeriesType::StackedLine: return "stacked line";
    case chart::SeriesType::StackedArea: return "stacked area";
    case chart::SeriesType::StackedArea100: return "100% stacked area";
    case chart::SeriesType::StackedBar100: return "100% stacked bar";
    case chart::SeriesType::StackedColumn100: return "100% stacked column";
    case chart::SeriesType::StackedLine100: return "100% stacked line";
    case chart::SeriesType::SplineRangeArea: return "spline range area";
    case chart::SeriesType::StackedColumn: return "stacked column";
    case chart::SeriesType::StackedBar: return "stacked bar";
    default: return "waterfall";
  }
}

// The kinds are told apart by exclusion: one added to kMoreKinds counts as stacked unless it is
// named in the condition below.
void BM_MoreKindBuildAndPaint(benchmark::State& state) {
  const auto type = kMoreKinds[state.range(1)];
  // Stacked kinds stack two series of half the points each.
  const bool stacked = type != chart::SeriesType::SplineRangeArea && type != chart::SeriesType::Waterfall &&
                       type != chart::SeriesType::StepLine && type != chart::SeriesType::StepArea;
  // Halved for stacked kinds, so that each run handles the same total: 100,000 points make two
  // series of 50,000.
  const auto data = marks(stacked ? state.range(0) / 2 : state.range(0));
  chart::CartesianChart c;
  chart::CartesianSeries s(type);
  s.animationDuration = 0;
  // Taking 30 off y puts the values on both sides of zero, between -80 and 36, so positive and
  // negative values both occur. Low and high are not shifted. The sums fall on indexes 999, 1999
  // and so on, 100 of them in 100,000 points.
  s.bind(data)
      .x([](const Mark&, int i) { return i; })
      .y([](const Mark& m, int) { return m.y - 30; })
      .low([](const Mark& m, int) { return m.low; })
      .high([](const Mark& m, int) { return m.high; })
      .intermediateSum([](const Mark&, int i) { return i % 1000 == 999; });
  // Copied rather than moved, because a stacked kind adds the same series a second time.
  c.series.push_back(s);
  if (stacked) c.series.push_back(s);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  state.SetLabel(moreKindName(type));
  for (auto _ : state) {
    chart::CartesianScene scene(c, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
    QPainter p(&image);
    scene.paint(p, 0);
  }
}

// A dashed line, and a line coloured by its points in runs of 1,000.
void BM_StyledLineBuildAndPaint(benchmark::State& state) {
  // range(1) picks the style: 0 for dashes, 1 for colours.
  const auto ys = wave(state.range(0));
  chart::CartesianChart c = lineChart(ys);
  const bool dashed = state.range(1) == 0;
  if (dashed) {
    c.series[0].dashArray = {10, 5};
  } else {
    // Binds the same values again with a colour mapper added. Points 0 to 999 are blue, 1,000 to
    // 1,999 red and so on, which gives 100 runs of colour in 100,000 points.
    c.series[0].bind(ys).x([](double, int i) { return i; }).y([](double y, int) { return y; }).color([](double, int i) {
      return (i / 1000) % 2 ? QColor(Qt::red) : QColor(Qt::blue);
    });
  }
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  state.SetLabel(dashed ? "dashed line" : "multi-coloured line");
  for (auto _ : state) {
    chart::CartesianScene scene(c, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
    QPainter p(&image);
    scene.paint(p, 0);
  }
}

}  // namespace

// One run for each entry of kMoreKinds. The dense range includes its upper limit, hence the size
// less one.
BENCHMARK(BM_MoreKindBuildAndPaint)
    ->ArgsProduct({{100'000}, benchmark::CreateDenseRange(0, std::size(kMoreKinds) - 1, 1)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyledLineBuildAndPaint)->ArgsProduct({{100'000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KindBuildAndPaint)
    ->ArgsProduct({{100'000}, benchmark::CreateDenseRange(0, std::size(kKinds) - 1, 1)})
    ->Unit(benchmark::kMillisecond);
// The same three sizes as BM_LinePaint below, so that the difference between the two at one size
// is the cost of building the scene.
BENCHMARK(BM_LineBuildAndPaint)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePaint)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same line with plot bands on both axes, gradient-filled columns and a text annotation in the
// pipeline.
void BM_LineWithBandsGradientsAnnotations(benchmark::State& state) {
  // With 100,000 points, the x axis bands are 5,000 wide and start every 10,000, so they cover
  // about half of the line's length; the band on the y axis covers 0 to 20.
  const auto ys = wave(state.range(0));
  chart::CartesianChart chart = lineChart(ys);
  chart::PlotBand band;
  band.start = 0;
  band.size = double(ys.size()) / 20;
  band.isRepeatable = true;
  band.repeatEvery = double(ys.size()) / 10;
  band.text = "band";
  band.opacity = 0.3;
  chart.primaryXAxis.plotBands.push_back(band);
  chart::PlotBand level;
  level.start = 0;
  level.end = 20;
  level.text = "level";
  chart.primaryYAxis.plotBands.push_back(level);
  std::vector<double> heights;
  for (int i = 0; i < 12; ++i) heights.push_back(20 + 5 * i);
  // Places twelve columns at the middles of twelve equal parts of the line's length. With 100,000
  // points a part is about 8,333 wide, so the first column stands near 4,167 and the last near
  // 95,833. Their heights run from 20 to 75.
  const double step = double(ys.size()) / 12;
  chart::CartesianSeries columns(chart::SeriesType::Column);
  columns.bind(heights).x([step](double, int i) { return (i + 0.5) * step; }).y([](double y, int) { return y; });
  QLinearGradient fill(0.5, 0, 0.5, 1);
  fill.setStops({{0, QColor(0x5D50CA)}, {0.5, QColor(0xB72D91)}, {1, QColor(0xFACB76)}});
  columns.gradient = fill;
  // The columns go ahead of the line in the series list.
  chart.series.insert(chart.series.begin(), columns);
  chart::CartesianChartAnnotation note;
  note.coordinateUnit = chart::CoordinateUnit::Percentage;
  note.x = 50, note.y = 50;
  note.text = "watermark";
  note.textStyle.fontSize = 60;
  chart.annotations.push_back(note);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    chart::CartesianScene scene(chart, QRectF(0, 0, 1060, 400), chart::Theme::light(), nullptr);
    QPainter p(&image);
    scene.paint(p, 0);
  }
}
BENCHMARK(BM_LineWithBandsGradientsAnnotations)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A live line: one point appended to 100,000 through the series controller, then a repaint of
// the view. While the axes hold, only the new point is read and drawn: range(1) = 0 fixes the x
// axis' range beyond the end, as a live chart's window would; 1 leaves it automatic, so an append
// past the nice maximum lays the chart out anew.
void BM_LineAppendThroughController(benchmark::State& state) {
  std::vector<double> ys = wave(state.range(0));
  // Room for a million appends is reserved before the chart is bound to the vector. Until it runs
  // out, push_back does not move the values, so no timed append includes a reallocation.
  ys.reserve(ys.size() + 1'000'000);
  chart::CartesianChart c = lineChart(ys);
  c.series[0].animationDuration = 0;
  // With 100,000 points the axis ends at 200,000, which leaves room for about 100,000 appends
  // before the data runs past it.
  if (state.range(1) == 0) c.primaryXAxis.maximum = double(ys.size()) * 2;
  state.SetLabel(state.range(1) == 0 ? "fixed x range" : "automatic x range");
  std::optional<chart::ChartSeriesController> controller;
  // Must be set before the chart goes to the view. The loop uses the controller without a check,
  // so this callback has to have run by the end of the first render.
  c.series[0].onRendererCreated = [&](chart::ChartSeriesController got) { controller = got; };
  chart::ChartView view;
  view.resize(1060, 400);
  view.setChart(c);
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  // The first render stays outside the loop, so that it is not timed as part of an append.
  view.render(&image);
  for (auto _ : state) {
    // The size before the append is the new point's index, so the sine carries on where wave()
    // stopped, without its sawtooth.
    ys.push_back(std::sin(double(ys.size()) * 0.001) * 50);
    // Reports the index of the point just appended, which is the new size less one.
    controller->updateDataSource({int(ys.size()) - 1});
    view.render(&image);
  }
}
BENCHMARK(BM_LineAppendThroughController)->ArgsProduct({{100'000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The live spline sample's frame: two mirrored sine waves of 180 points, described anew and given
// to the view (range(0) = 1: and repainted). Its ticks come every 5 ms.
struct WavePoint {
  // Stored rather than taken from the index, because the window slides: after the first tick the
  // point at index 0 has x 1.
  int x;
  double y;
};

chart::CartesianChart liveSplines(const std::vector<WavePoint>& first, const std::vector<WavePoint>& second) {
  chart::CartesianChart c;
  c.plotAreaBorderWidth = 0;
  c.legend.visible = false;
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.axisLine.width = 0;
  c.primaryYAxis.majorTickLines.size = 0;
  // Walks pointers because a braced list of the vectors themselves would copy both, and the series
  // would be bound to those temporary copies.
  for (const std::vector<WavePoint>* wave : {&first, &second}) {
    chart::CartesianSeries s(chart::SeriesType::Spline);
    s.bind(*wave).x([](const WavePoint& p, int) { return p.x; }).y([](const WavePoint& p, int) { return p.y; });
    c.series.push_back(std::move(s));
  }
  return c;
}

void BM_LiveSplineRebuild(benchmark::State& state) {
  std::vector<WavePoint> first, second;
  // The second wave runs half a turn ahead, which mirrors the first: at x 90 they are 1 and -1.
  for (int i = 0; i < 180; ++i) {
    first.push_back({i, std::sin(i * M_PI / 180)});
    second.push_back({i, std::sin((i + 180) * M_PI / 180)});
  }
  chart::ChartView view;
  view.resize(1060, 400);
  // The first chart is set and rendered before timing starts, so the loop measures replacing a
  // chart in a view that already shows one.
  view.setChart(liveSplines(first, second));
  QImage image(1060, 400, QImage::Format_ARGB32_Premultiplied);
  view.render(&image);
  const bool repaint = state.range(0) == 1;
  state.SetLabel(repaint ? "described and repainted" : "described");
  // The first x after the initial 0 to 179. It grows without wrapping, as the sine repeats by
  // itself.
  int angle = 180;
  for (auto _ : state) {
    // Dropping one point for each one added keeps both waves at 180 points, so later iterations do
    // no more work than the first. The shift of the remaining 179 is part of the measured time.
    first.erase(first.begin());
    first.push_back({angle, std::sin(angle * M_PI / 180)});
    second.erase(second.begin());
    second.push_back({angle, std::sin((angle + 180) * M_PI / 180)});
    ++angle;
    // The timed work includes describing the chart anew as well as the view's handling of it.
    view.setChart(liveSplines(first, second));
    if (repaint) view.render(&image);
  }
}
BENCHMARK(BM_LiveSplineRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is made, so this has to come first;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made before any benchmark runs, because the view is a widget and needs an application. Qt
  // takes its own options out of argv first, then the benchmark library reads what is left.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
