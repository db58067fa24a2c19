/*
 * Shows one series of six rounded bars, each with a track behind it and a data label.
 * createState() makes the state; initState() prepares the tooltip once, and each buildChart()
 * assembles a new chart around it, with the series from getTrackerBarSeries().
 */
#include "samples/chart/cartesian_charts/chart_types/bar/bar_with_track.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bar_track_sample {
namespace {

class BarTrackerState : public CartesianSampleState {
 public:
  void initState() override {
    // Set before the base set-up, so that a chart built at any time after it finds the tooltip
    // ready.
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTrackerBarChart(); }

 private:
  chart::CartesianChart buildTrackerBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    // The highest value is 7.5, so with the range fixed at 0 to 8 even the longest bar stops short
    // of the axis end; the shortest, 5, covers 5/8 or 62.5 percent of it.
    c.primaryYAxis.maximum = 8;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.majorGridLines.width = 0;
    c.series.push_back(getTrackerBarSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getTrackerBarSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Mike", .y = 7.5},
        {.x = "Chris", .y = 7},
        {.x = "Helen", .y = 6},
        {.x = "Tom", .y = 5},
        {.x = "Mark", .y = 7},
        {.x = "Jacob", .y = 7},
    });
    chart::CartesianSeries s(chart::SeriesType::Bar);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.isTrackVisible = true;
    s.trackColor = QColor(0xC6C9CF);
    s.borderRadius = chart::CornerRadius::all(15);
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bar_track_sample

std::unique_ptr<SampleViewState> BarTracker::createState() {
  return std::make_unique<bar_track_sample::BarTrackerState>();
}
