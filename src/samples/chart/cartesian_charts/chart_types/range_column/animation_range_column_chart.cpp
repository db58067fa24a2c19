/*
 * Shows seven range columns with random ends that change on a timer. Each chart build draws new
 * ranges and arms the timer; when it fires, the callback draws ranges again and calls setState.
 * Drawing ranges also cancels the timer, so the animation goes on only if buildChart runs again
 * and rearms it.
 */
#include "samples/chart/cartesian_charts/chart_types/range_column/animation_range_column_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_range_column_sample {
namespace {

struct ChartData {
  int x = 0;
  int low = 0;
  int high = 0;
};

class AnimationRangeColumnDefaultState : public CartesianSampleState {
 public:
  void dispose() override {
    CartesianSampleState::dispose();
    timer_.cancel();
    chartData_.clear();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // Must come before the restart below, because getChartData cancels the timer.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationRangeColumnChart();
  }

 private:
  chart::CartesianChart buildAnimationRangeColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getDefaultRangeColumnSeries());
    return c;
  }

  chart::CartesianSeries getDefaultRangeColumnSeries() {
    chart::CartesianSeries s(chart::SeriesType::RangeColumn);
    s.bind(chartData_)
        .x([](const ChartData& d, int) { return d.x; })
        .high([](const ChartData& d, int) { return d.high; })
        .low([](const ChartData& d, int) { return d.low; });
    return s;
  }

  void getChartData() {
    chartData_.clear();
    // Low falls in 5 to 44 and high in 46 to 94, as bounded() excludes its limit. High thus stays
    // at least 2 above low, and both fit the fixed axis of 0 to 100.
    for (int x = 1; x <= 7; ++x)
      chartData_.push_back(
          {x, 5 + int(QRandomGenerator::global()->bounded(40)), 46 + int(QRandomGenerator::global()->bounded(49))});
    timer_.cancel();
  }

  std::vector<ChartData> chartData_;
  // Declared after chartData_, so it is destroyed first, while the rows its callback uses still
  // exist.
  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_range_column_sample

std::unique_ptr<SampleViewState> AnimationRangeColumnDefault::createState() {
  return std::make_unique<animation_range_column_sample::AnimationRangeColumnDefaultState>();
}
