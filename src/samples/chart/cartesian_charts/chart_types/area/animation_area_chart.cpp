/*
 * Shows an area chart whose eight values are replaced at random each time a timer fires.
 * buildChart() draws new values, arms the timer and then builds the chart; the timer's callback
 * draws values again and calls setState(). The points and the timer are the only state, and
 * dispose() stops the timer before it clears the points.
 */
#include "samples/chart/cartesian_charts/chart_types/area/animation_area_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_area_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
};

class AnimationAreaDefaultState : public CartesianSampleState {
 public:
  void dispose() override {
    // The timer stops first, so that no callback can refill the points once they are cleared.
    timer_.cancel();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // This must come before restart(), because getChartData() cancels the timer and would undo the
    // arming.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationAreaChart();
  }

 private:
  chart::CartesianChart buildAnimationAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getDefaultAreaSeries());
    return c;
  }

  chart::CartesianSeries getDefaultAreaSeries() {
    chart::CartesianSeries s(chart::SeriesType::Area);
    s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    // The leading 0x99 is the alpha, 153 of 255 or 60 percent; the border below is opaque.
    s.color = QColor::fromRgba(0x994B87B9);
    s.borderColor = QColor(0x4B87B9);
    return s;
  }

  void getChartData() {
    chartData_.clear();
    // bounded(85) yields 0 to 84, so y lies between 10 and 94 and stays inside the fixed axis
    // range of 0 to 100.
    for (int x = 1; x <= 8; ++x) chartData_.push_back({x, int(QRandomGenerator::global()->bounded(85)) + 10});
    timer_.cancel();
  }

  std::vector<ChartData> chartData_;
  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_area_sample

std::unique_ptr<SampleViewState> AnimationAreaDefault::createState() {
  return std::make_unique<animation_area_sample::AnimationAreaDefaultState>();
}
