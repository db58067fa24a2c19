/*
 * Draws a line chart whose points are replaced by a 2-second periodic timer, so that the axes have
 * a new range to animate to. The state starts with nine fixed points; each tick that finds a chart
 * view swaps in seven random ones, advances a step counter and calls setState. Building the chart
 * only reads the points and the animation flag.
 */
#include "samples/chart/cartesian_charts/axis_features/axis_animation.h"

#include <random>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace axis_animation_sample {
namespace {

struct ChartData {
  int x = 0;
  int y = 0;
};

class AxisAnimationDefaultState : public CartesianSampleState {
 public:
  // The ticks start with the state, before its first build.
  AxisAnimationDefaultState() : timer_(new SampleTimer(this)) {
    timer_->startPeriodic(2000, [this] { getChartData(); });
  }

  void initState() override {
    count_ = 0;
    animation_ = true;
    chartData_ = {{1, 70}, {2, 78}, {3, 65}, {4, 11}, {5, 24}, {6, 36}, {7, 38}, {8, 54}, {9, 57}};
    CartesianSampleState::initState();
  }
  void dispose() override {
    CartesianSampleState::dispose();
    timer_->cancel();
    chartData_.clear();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildAxisAnimation(); }

 private:
  chart::CartesianChart buildAxisAnimation() {
    chart::CartesianChart c = cartesianSampleChart();
    c.enableAxisAnimation = animation_;
    c.series.push_back(getSeries());
    return c;
  }

  chart::CartesianSeries getSeries() {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(chartData_)
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; })
        .sortKey([](const ChartData& d, int) { return d.x; });
    s.sortingOrder = chart::SortingOrder::Ascending;
    s.marker.visible = true;
    return s;
  }

  // A tick: seven new points further along, the axes moving to their range.
  void getChartData() {
    // A tick without a chart view leaves both the points and count_ alone, so the sequence later
    // resumes at the same step.
    if (!chartView()) return;
    chartData_ = {};
    getData(count_ + 1);
    // count_ stays within 0 to 4, so getData gets steps 1 to 5; after step 5 (x 12 to 24) the
    // range jumps back to step 1 (x 4 to 16).
    count_ = count_ + 1 == 5 ? 0 : count_ + 1;
    setState();
  }

  void getData(int step) {
    for (int i = 1; i <= 7; ++i) {
      std::random_device entropy;
      std::mt19937 generator(entropy());
      // Step 1 gives x = 4, 6, ... 16; y falls between 10 and 94, both included.
      chartData_.push_back({2 * (step + i), 10 + std::uniform_int_distribution<int>(0, 84)(generator)});
    }
  }

  SampleTimer* timer_;
  int count_ = 0;
  bool animation_ = true;
  std::vector<ChartData> chartData_;
};

}  // namespace
}  // namespace axis_animation_sample

std::unique_ptr<SampleViewState> AxisAnimationDefault::createState() {
  return std::make_unique<axis_animation_sample::AxisAnimationDefaultState>();
}
