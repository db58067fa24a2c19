/*
 * Draws one bar per country with rounded corners, extending to both sides of zero. The state keeps
 * only the tooltip, made in initState() and copied into each chart. The seven rows are constant
 * and are created with the series.
 */
#include "samples/chart/cartesian_charts/chart_types/bar/bar_with_rounded_corners.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bar_rounded_sample {
namespace {

class BarRoundedState : public CartesianSampleState {
 public:
  void initState() override {
    // Made before the base class starts, so that a chart built from then on finds it ready.
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildRoundedBarChart(); }

 private:
  chart::CartesianChart buildRoundedBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // Equal limits on both sides put zero in the middle. The values run from -1.74 to 1.82 and so
    // fit without being cut off.
    c.primaryYAxis.minimum = -2;
    c.primaryYAxis.maximum = 2;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getRoundedBarSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getRoundedBarSeries() {
    // The rows belong to the series being built and not to a member, so there is nothing to clear
    // in a dispose() override.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Iceland", .y = 1.13},
        {.x = "Moldova", .y = -1.05},
        {.x = "Malaysia", .y = 1.37},
        {.x = "American Samoa", .y = -1.3},
        {.x = "Singapore", .y = 1.82},
        {.x = "Puerto Rico", .y = -1.74},
        {.x = "Algeria", .y = 1.7},
    });
    chart::CartesianSeries s(chart::SeriesType::Bar);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    // Rounds all four corners, so positive and negative bars look alike, including at the end on
    // the zero line.
    s.borderRadius = chart::CornerRadius::all(10);
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bar_rounded_sample

std::unique_ptr<SampleViewState> BarRounded::createState() {
  return std::make_unique<bar_rounded_sample::BarRoundedState>();
}
