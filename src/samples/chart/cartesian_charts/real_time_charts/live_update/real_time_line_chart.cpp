/*
 * A repeating timer drives a sliding window over a list of records. Each tick changes the list
 * first and then passes the touched indexes to the series controller, which exists once the chart
 * has created the series' renderer. Ticks before that still move the data on. The list, the
 * running x and the controller belong to the state, and dispose stops the timer before it empties
 * them.
 */
#include "samples/chart/cartesian_charts/real_time_charts/live_update/real_time_line_chart.h"

#include <chart/series/chart_series_controller.h>
#include <random>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace live_line_chart_sample {
namespace {

// The upper bound is excluded: for 10 and 100 the draw is 0 to 89, giving 10 to 99. max must be
// greater than min, or the distribution gets an invalid range.
int getRandomInt(int min, int max) {
  std::random_device entropy;
  std::mt19937 generator(entropy());
  return min + std::uniform_int_distribution<int>(0, max - min - 1)(generator);
}

class LiveLineChartState : public CartesianSampleState {
 public:
  // The ticks start with the state, before initState; the state is made and set up at once.
  LiveLineChartState() : timer_(new SampleTimer(this)) {
    timer_->startPeriodic(100, [this] { tick(); });
  }

  void initState() override {
    const int ys[] = {42, 47, 33, 49, 54, 41, 58, 51, 98, 41, 53, 72, 86, 52, 94, 92, 86, 72, 94};
    for (int x = 0; x < 19; ++x) chartData_.push_back({x, ys[x]});
    // The next x follows the last starting one, 18. From here the counter gives the x values and
    // no longer equals the list's length, which stays at 19.
    count_ = 19;
    CartesianSampleState::initState();
  }
  void dispose() override {
    // Cancelled first, so that no later tick appends to the emptied list or calls a controller
    // that is gone.
    timer_->cancel();
    chartData_.clear();
    seriesController_.reset();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLiveLineChart(); }

 private:
  chart::CartesianChart buildLiveLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    s.color = QColor::fromRgba(0xFFC06C84);
    s.animationDuration = 0;
    s.onRendererCreated = [this](chart::ChartSeriesController controller) { seriesController_ = controller; };
    c.series.push_back(std::move(s));
    return c;
  }

  // No rebuild: the chart hears of the change through the controller, once it has one.
  void tick() {
    const Change change = updateDataSource(chartData_, count_);
    if (seriesController_) seriesController_->updateDataSource(change.added, change.removed);
  }

  SampleTimer* timer_;
  std::vector<ChartData> chartData_;
  int count_ = 0;
  std::optional<chart::ChartSeriesController> seriesController_;
};

}  // namespace

Change updateDataSource(std::vector<ChartData>& chartData, int& count) {
  Change change;
  chartData.push_back({count, getRandomInt(10, 100)});
  // The first tick appends x = 19, making 20 records, and drops x = 0. The new record then sits at
  // index 18, so the added index is taken after the erase; the removed index 0 refers to the list
  // before it.
  if (chartData.size() == 20) {
    chartData.erase(chartData.begin());
    change = {{int(chartData.size()) - 1}, {0}};
  } else {
    // A list still shorter than the window just grows; starting from an empty one, the reported
    // index is 0.
    change.added = {int(chartData.size()) - 1};
  }
  count = count + 1;
  return change;
}

}  // namespace live_line_chart_sample

std::unique_ptr<SampleViewState> LiveLineChart::createState() {
  return std::make_unique<live_line_chart_sample::LiveLineChartState>();
}
