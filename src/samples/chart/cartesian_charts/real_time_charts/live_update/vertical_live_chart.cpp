/*
 * Grows a list from a single starting record, one random value per timer tick, and reports each
 * new last index to the series controller instead of rebuilding. The tick number selects the range
 * of the random value, so the line swings widely at first and ends flat. The tick function's false
 * return is what stops the timer. The state starts the timer only after the list and the counter
 * are set.
 */
#include "samples/chart/cartesian_charts/real_time_charts/live_update/vertical_live_chart.h"

#include <chart/series/chart_series_controller.h>
#include <random>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace vertical_live_chart_sample {
namespace {

// Draws from min up to max - 1, so {-9, 9} gives -9 to 8. max must be above min; a default Band,
// with both at 0, would hand the distribution an invalid range.
int getRandomInt(const Band& band) {
  std::random_device entropy;
  std::mt19937 generator(entropy());
  return band.min + std::uniform_int_distribution<int>(0, band.max - band.min - 1)(generator);
}

class LiveUpdateState : public CartesianSampleState {
 public:
  LiveUpdateState() : timer_(new SampleTimer(this)) {}

  void initState() override {
    count_ = 0;
    // The record at x = 0 makes the list's length the next x: tick 1 appends x = 1.
    chartData_ = {{.x = 0, .y = 0}};
    CartesianSampleState::initState();
    timer_->startPeriodic(10, [this] { updateData(); });
  }
  void dispose() override {
    count_ = 0;
    chartData_ = {};
    timer_->cancel();
    seriesController_.reset();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildVerticalLineUpdateChart(); }

 private:
  chart::CartesianChart buildVerticalLineUpdateChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.isTransposed = true;
    c.primaryXAxis.majorGridLines.color = Qt::transparent;
    // A fixed range keeps the scale still while points arrive; the widest band, -9 to 8, fits
    // inside it.
    c.primaryYAxis.minimum = -15;
    c.primaryYAxis.maximum = 15;
    c.series.push_back(getVerticalLineSeries());
    return c;
  }

  chart::CartesianSeries getVerticalLineSeries() {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return d.x.toNumber(); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.animationDuration = 0;
    s.onRendererCreated = [this](chart::ChartSeriesController controller) { seriesController_ = controller; };
    return s;
  }

  // Also the tick that stops the timer tells the controller of an addition; the controller
  // re-reads the list and finds none.
  void updateData() {
    if (!getChartData(chartData_, count_)) timer_->cancel();
    if (seriesController_) seriesController_->updateDataSource({int(chartData_.size()) - 1});
  }

  SampleTimer* timer_;
  int count_ = 0;
  std::vector<ChartSampleData> chartData_;
  std::optional<chart::ChartSeriesController> seriesController_;
};

}  // namespace

// The order of the tests matters: each bound is reached only when the higher ones have failed.
// Ticks 1 to 49 give {-3, 3}, 50 to 100 fall through to {-9, 9}, and 101 to 180 give {-7, 6}. Past
// 300 the band {0, 1} leaves 0 as the one possible value.
Band bandOf(int count) {
  if (count > 300) return {0, 1};
  if (count > 250) return {-2, 1};
  if (count > 180) return {-3, 2};
  if (count > 100) return {-7, 6};
  if (count < 50) return {-3, 3};
  return {-9, 9};
}

bool getChartData(std::vector<ChartSampleData>& chartData, int& count) {
  count = count + 1;
  // Tick 350 finds 350 records and appends x = 350. Tick 351 fails the test on the count, which
  // has already moved on, so further calls add nothing either.
  if (count > 350 || chartData.size() > 350) return false;
  chartData.push_back({.x = int(chartData.size()), .y = getRandomInt(bandOf(count))});
  return true;
}

}  // namespace vertical_live_chart_sample

std::unique_ptr<SampleViewState> VerticalLineLiveUpdate::createState() {
  return std::make_unique<vertical_live_chart_sample::LiveUpdateState>();
}
