/*
 * Draws a step line of random values and renews them from a timer. Each buildChart() call refills
 * the shared list, starts the timer again and binds a series to the list. When the timer fires,
 * the list is refilled and setState() is called.
 */
#include "samples/chart/cartesian_charts/chart_types/step_line/animation_step_line_chart.h"

#include <QRandomGenerator>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace animation_step_line_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
};

// The points live at file level, not in the state.
std::vector<ChartData>& chartData() {
  static std::vector<ChartData> list;
  return list;
}

// bounded() excludes its upper limit, so the added 1 makes max possible: 5 and 94 give
// bounded(90), 0 to 89, hence 5 to 94. max must not be below min.
int getRandomInt(int min, int max) { return min + int(QRandomGenerator::global()->bounded(max - min + 1)); }

class AnimationStepLineDefaultState : public CartesianSampleState {
 public:
  void dispose() override {
    CartesianSampleState::dispose();
    timer_.cancel();
    // The list outlives the state, so it is emptied here.
    chartData().clear();
  }

 protected:
  chart::CartesianChart buildChart() override {
    // This must come before restart(), because getChartData() also cancels the timer.
    getChartData();
    // The timer belongs to this state: its callback never outlives it.
    timer_.restart([this] {
      getChartData();
      setState();
    });
    return buildAnimationStepLineChart();
  }

 private:
  static chart::CartesianChart buildAnimationStepLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series.push_back(getDefaultStepLineSeries());
    return c;
  }

  static chart::CartesianSeries getDefaultStepLineSeries() {
    chart::CartesianSeries s(chart::SeriesType::StepLine);
    s.bind(chartData()).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    return s;
  }

  void getChartData() {
    std::vector<ChartData>& list = chartData();
    list.clear();
    // The eleven points fill indexes 0 to 10, which the assignment below relies on.
    for (int x = 0; x <= 10; ++x) list.push_back({x, getRandomInt(5, 94)});
    // The last step ends level.
    list[10] = {10, list[9].y};
    timer_.cancel();
  }

  SampleTimer timer_{this};
};

}  // namespace
}  // namespace animation_step_line_sample

std::unique_ptr<SampleViewState> AnimationStepLineDefault::createState() {
  return std::make_unique<animation_step_line_sample::AnimationStepLineDefaultState>();
}
