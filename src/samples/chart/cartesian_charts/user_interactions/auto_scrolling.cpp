/*
 * Draws a column chart that gains a record each second while its axis keeps to a 10 second span. A
 * repeating timer drives it: a tick either appends to chartData_ and rebuilds or, during a drag,
 * puts the record aside in chartDataTemp_. The touch callbacks just flip isPointerMoved_, and the
 * first tick after the release brings the held records in.
 */
#include "samples/chart/cartesian_charts/user_interactions/auto_scrolling.h"

#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>
#include <random>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"
#include "samples/chart/common/sample_timer.h"

namespace auto_scrolling_sample {
namespace {

struct ChartData {
  QDateTime x;
  int y = 0;
  QColor color;
};

class AutoScrollingChartState : public CartesianSampleState {
 public:
  AutoScrollingChartState() : timer_(new SampleTimer(this)) {}

  void initState() override {
    initializeVariables();
    CartesianSampleState::initState();
  }

  // The timer stops before the lists are emptied, because a tick on an empty chartData_ would call
  // back() on an empty vector.
  void dispose() override {
    timer_->cancel();
    chartData_.clear();
    chartDataTemp_.clear();
    seriesController_.reset();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLiveLineChart(); }

 private:
  // The palette comes first, since the two starting records take their colours from it, and the
  // timer starts once the data it extends is there.
  void initializeVariables() {
    palette_ = {QColor(0x4B87B9), QColor(0xC06C84), QColor(0xF67280), QColor(0xF8B195), QColor(0x74B49B),
                QColor(0x00A8B5), QColor(0x494CA2), QColor(0xFFCD60), QColor(0xFFF0DB), QColor(0xEEEEEE)};
    isPointerMoved_ = false;
    chartData_ = {{localDateTime(2020, 1, 1, 0, 0, 0), 42, palette_[0]},
                  {localDateTime(2020, 1, 1, 0, 0, 1), 47, palette_[1]}};
    chartDataTemp_.clear();
    timer_->startPeriodic(1000, [this] { tick(); });
  }

  chart::CartesianChart buildLiveLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    chart::ZoomPanBehavior zoom;
    zoom.enablePanning = true;
    c.zoomPanBehavior = zoom;
    chart::Axis& x = c.primaryXAxis;
    // x refers to the chart's own axis, so this assignment replaces that axis whole; settings made
    // before it would be lost.
    x = chart::Axis(chart::AxisKind::DateTime);
    x.dateFormat = QStringLiteral("Hms");
    x.intervalType = chart::DateIntervalType::Seconds;
    x.majorGridLines.width = 0;
    x.autoScrollingDelta = 10;
    x.autoScrollingDeltaType = chart::DateIntervalType::Seconds;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    // The flag is set by movement, not by the press, so a still touch does not hold records back.
    c.onChartTouchInteractionMove = [this](QPointF) { isPointerMoved_ = true; };
    c.onChartTouchInteractionUp = [this](QPointF) { isPointerMoved_ = false; };
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.color = QColor(0xC06C84);
    s.animationDuration = 0;
    s.bind(chartData_)
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; })
        .color([](const ChartData& d, int) { return d.color; });
    s.onRendererCreated = [this](chart::ChartSeriesController controller) { seriesController_ = controller; };
    c.series.push_back(s);
    return c;
  }

  // Each second: held aside while the user drags, else the held records and one more join.
  void tick() {
    if (isPointerMoved_) {
      updateTempDataSource();
      return;
    }
    // Held records must join before the new one, which takes its time from the last record in
    // chartData_.
    if (!chartDataTemp_.empty()) {
      chartData_.insert(chartData_.end(), chartDataTemp_.begin(), chartDataTemp_.end());
      chartDataTemp_.clear();
    }
    updateDataSource();
    setState();
  }

  void updateTempDataSource() {
    const QDateTime last = (chartDataTemp_.empty() ? chartData_.back() : chartDataTemp_.back()).x;
    // The combined count is the place the record will have once merged, so the colours run on: 12
    // shown and 3 held give 15 % 10, palette_[5].
    const QColor color = palette_[(chartData_.size() + chartDataTemp_.size()) % 10];
    chartDataTemp_.push_back({last.addSecs(1), getRandomInt(), color});
  }

  void updateDataSource() {
    const QColor color = palette_[chartData_.size() % 10];
    chartData_.push_back({chartData_.back().x.addSecs(1), getRandomInt(), color});
    // The controller is missing until the renderer has been created; a tick before that still adds
    // its record.
    if (seriesController_) seriesController_->updateDataSource({int(chartData_.size()) - 1});
  }

  static int getRandomInt() {
    std::random_device entropy;
    std::mt19937 generator(entropy());
    // Gives 30 to 59, both ends included.
    return 30 + std::uniform_int_distribution<int>(0, 29)(generator);
  }

  SampleTimer* timer_;
  std::vector<QColor> palette_;
  std::vector<ChartData> chartData_;
  std::vector<ChartData> chartDataTemp_;
  std::optional<chart::ChartSeriesController> seriesController_;
  bool isPointerMoved_ = false;
};

}  // namespace
}  // namespace auto_scrolling_sample

std::unique_ptr<SampleViewState> AutoScrollingChart::createState() {
  return std::make_unique<auto_scrolling_sample::AutoScrollingChartState>();
}
