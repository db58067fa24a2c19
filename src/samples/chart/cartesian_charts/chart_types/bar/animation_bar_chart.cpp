/*
 * Shows seven bars whose values are replaced at random each time a timer fires. Each buildChart()
 * call draws values, arms the timer and builds the chart from the new points. The timer's callback
 * draws values too and then calls setState(), while dispose() ends the cycle.
 */
#include "samples/chart/cartesian_charts/chart_types/bar/animation_bar_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_bar_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
};

class AnimationBarDefaultState : public CartesianSampleState {
 public:
  void dispose() override {
    // Stopping the timer before the points are cleared keeps a late callback from filling them
    // again.
    timer_.cancel();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // Has to run before restart(), since it cancels the timer. It also means that each build
    // changes the values, whatever caused it.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationBarChart();
  }

 private:
  chart::CartesianChart buildAnimationBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.majorGridLines.width = 0;
    c.series.push_back(getDefaultBarSeries());
    return c;
  }

  chart::CartesianSeries getDefaultBarSeries() {
    chart::CartesianSeries s(chart::SeriesType::Bar);
    s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    return s;
  }

  void getChartData() {
    chartData_.clear();
    // The random part is 0 to 84, so the bars range from 10 to 94 and never reach the axis limits
    // of 0 and 100.
    for (int x = 1; x <= 7; ++x) chartData_.push_back({x, int(QRandomGenerator::global()->bounded(85)) + 10});
    timer_.cancel();
  }

  std::vector<ChartData> chartData_;
  // Declared after the points, so it is destroyed before them.
  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_bar_sample

std::unique_ptr<SampleViewState> AnimationBarDefault::createState() {
  return std::make_unique<animation_bar_sample::AnimationBarDefaultState>();
}
