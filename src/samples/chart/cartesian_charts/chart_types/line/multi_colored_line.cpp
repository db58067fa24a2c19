/*
 * Draws one line of yearly values whose colour changes with the period a year belongs to. The
 * trackball is made once in initState and assigned to the chart on each build, while the points,
 * each with its own colour, are built afresh every time. The series reads position and colour from
 * the same row through its accessors.
 */
#include "samples/chart/cartesian_charts/chart_types/line/multi_colored_line.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace line_multi_color_sample {
namespace {

struct ChartData {
  QDateTime x;
  double y = 0;
  QColor lineColor;
};

class LineMultiColorState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_ = chart::TrackballBehavior();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildMultiColorLineChart(); }

 private:
  chart::CartesianChart buildMultiColorLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}mm");
    // The values lie between 350 and 520, well inside these fixed limits.
    c.primaryYAxis.minimum = 200;
    c.primaryYAxis.maximum = 600;
    c.primaryYAxis.interval = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getMultiColoredLineSeries());
    c.trackball = trackballBehavior_;
    return c;
  }

  static chart::CartesianSeries getMultiColoredLineSeries() {
    const double values[] = {415, 430, 425, 440, 455, 450, 470, 480, 460, 490, 500,
                             350, 380, 395, 410, 420, 510, 520, 505, 495, 500};
    auto data = std::make_shared<std::vector<ChartData>>();
    // The count must match the length of values, as the index also sets the year: 0 is 1925 and 20
    // is 1945.
    for (int i = 0; i < 21; ++i) {
      const int year = 1925 + i;
      // The tests run upwards and each limit belongs to the earlier period: 1930 still takes the
      // first colour and 1931 the second. That gives six points in the first group and five in
      // each of the other three.
      const QRgb color = year <= 1930 ? 0xFFF8B883 : year <= 1935 ? 0xFFE56590 : year <= 1940 ? 0xFF357CD2 : 0xFF00BDAE;
      data->push_back({QDate(year, 1, 1).startOfDay(), values[i], QColor::fromRgba(color)});
    }
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.animationDuration = 2500;
    // The series receives the vector as shared const data. The move leaves data empty, so nothing
    // may read it after this.
    s.bind(std::shared_ptr<const std::vector<ChartData>>(std::move(data)))
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; })
        .color([](const ChartData& d, int) { return d.lineColor; });
    return s;
  }

  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace line_multi_color_sample

std::unique_ptr<SampleViewState> LineMultiColor::createState() {
  return std::make_unique<line_multi_color_sample::LineMultiColorState>();
}
