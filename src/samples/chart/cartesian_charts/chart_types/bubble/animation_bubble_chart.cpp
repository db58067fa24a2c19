/*
 * Draws seven bubbles with random heights and sizes and renews them on a timer. buildChart() draws
 * the data, starts the timer and builds the chart; when the timer fires, its callback draws again
 * and calls setState(). getChartData() also cancels the timer, so the cycle goes on only when
 * buildChart() restarts it.
 */
#include "samples/chart/cartesian_charts/chart_types/bubble/animation_bubble_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_bubble_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
  double size = 0;
};

class AnimationBubbleDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {{1, 70, 0.2}, {2, 40, 0.5}, {3, 60, 0.3}, {4, 30, 0.7}, {5, 80, 0.4}, {6, 50, 0.6}, {7, 20, 0.3}};
    CartesianSampleState::initState();
  }

  void dispose() override {
    // The timer goes first, since its callback writes to chartData_.
    timer_.cancel();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // Must come before the restart below: getChartData() ends by cancelling the timer, and in the
    // other order nothing would fire.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationBubbleChart();
  }

 private:
  chart::CartesianChart buildAnimationBubbleChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getDefaultBubbleSeries());
    return c;
  }

  chart::CartesianSeries getDefaultBubbleSeries() {
    chart::CartesianSeries s(chart::SeriesType::Bubble);
    s.bind(chartData_)
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; })
        .size([](const ChartData& d, int) { return d.size; });
    // Sizes can come out near 0, and the minimum radius keeps such bubbles visible.
    s.minimumRadius = 3;
    return s;
  }

  void getChartData() {
    chartData_.clear();
    // One generator for the sizes of this draw.
    QRandomGenerator sizes(QRandomGenerator::global()->generate());
    // bounded(75) gives 0 to 74, so y lies between 15 and 89, inside the axis range; sizes go from
    // 0 up to, but not including, 0.9.
    for (int x = 1; x <= 7; ++x)
      chartData_.push_back({x, int(QRandomGenerator::global()->bounded(75)) + 15, sizes.generateDouble() * 0.9});
    timer_.cancel();
  }

  std::vector<ChartData> chartData_;
  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_bubble_sample

std::unique_ptr<SampleViewState> AnimationBubbleDefault::createState() {
  return std::make_unique<animation_bubble_sample::AnimationBubbleDefaultState>();
}
