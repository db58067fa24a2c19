/*
 * Draws seven columns with random heights and replaces them on a timer. Each buildChart() draws
 * new values, starts the timer and builds the chart; the callback draws once more and calls
 * setState(). Since getChartData() cancels the timer, buildChart() is the only place that sets it
 * going.
 */
#include "samples/chart/cartesian_charts/chart_types/column/animation_column_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_column_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
};

class AnimationColumnDefaultState : public CartesianSampleState {
 public:
  void dispose() override {
    CartesianSampleState::dispose();
    // Stops the callback, which would refill chartData_ and call setState() on a disposed state.
    timer_.cancel();
    chartData_.clear();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // The draw has to come before the restart, as it would otherwise cancel the timer just
    // started.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationColumnChart();
  }

 private:
  chart::CartesianChart buildAnimationColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getDefaultColumnSeries());
    return c;
  }

  chart::CartesianSeries getDefaultColumnSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    return s;
  }

  void getChartData() {
    chartData_.clear();
    // bounded(100) excludes 100, so heights are 0 to 99 and fit the axis; a 0 leaves its place
    // without a visible column.
    for (int x = 1; x <= 7; ++x) chartData_.push_back({x, int(QRandomGenerator::global()->bounded(100))});
    timer_.cancel();
  }

  std::vector<ChartData> chartData_;
  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_column_sample

std::unique_ptr<SampleViewState> AnimationColumnDefault::createState() {
  return std::make_unique<animation_column_sample::AnimationColumnDefaultState>();
}
