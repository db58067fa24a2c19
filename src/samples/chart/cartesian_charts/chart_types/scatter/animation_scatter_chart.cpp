/*
 * Shows ten random scatter points that are replaced over and over. Each build makes new points and
 * arms a timer; when it fires, the callback makes points again and calls setState. Making points
 * also cancels the timer, so the cycle goes on through the next build.
 */
#include "samples/chart/cartesian_charts/chart_types/scatter/animation_scatter_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_scatter_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
};

class AnimationScatterDefaultState : public CartesianSampleState {
 public:
  // The timer stops first, so no callback can refill the points during teardown.
  void dispose() override {
    timer_.cancel();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // Must come before the restart: getChartData cancels the timer, and in the other order it
    // would stop the one just armed.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationScatterChart();
  }

 private:
  chart::CartesianChart buildAnimationScatterChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getDefaultScatterSeries());
    return c;
  }

  chart::CartesianSeries getDefaultScatterSeries() {
    chart::CartesianSeries s(chart::SeriesType::Scatter);
    s.marker.width = s.marker.height = 15;
    // The category axis gets its x as text, so the number is turned into a string.
    s.bind(chartData_).x([](const ChartData& d, int) { return QString::number(d.x); }).y([](const ChartData& d, int) {
      return d.y;
    });
    return s;
  }

  void getChartData() {
    chartData_.clear();
    // bounded(90) yields 0 to 89, so y lies between 5 and 94, inside the 0 to 100 axis.
    for (int x = 1; x <= 10; ++x) chartData_.push_back({x, int(QRandomGenerator::global()->bounded(90)) + 5});
    timer_.cancel();
  }

  std::vector<ChartData> chartData_;
  // Declared after chartData_ and so destroyed before it, as members go in reverse order.
  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_scatter_sample

std::unique_ptr<SampleViewState> AnimationScatterDefault::createState() {
  return std::make_unique<animation_scatter_sample::AnimationScatterDefaultState>();
}
