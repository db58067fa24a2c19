/*
 * Builds a column chart whose category axis crosses the value axis at -2 instead of 0. initState
 * sets the crossing value and the tooltip, and buildChart puts them into a new chart along with
 * one series. The rows carry their own colours, green for positive values and red for negative
 * ones.
 */
#include "samples/chart/cartesian_charts/chart_types/column/column_with_axis_base.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_axis_base_sample {
namespace {

const QColor kGreen(0x6BBD62), kRed(0xC75656);

class AxisCrossingBaseValueState : public CartesianSampleState {
 public:
  void initState() override {
    // Replaces the declared 0. It equals the value axis minimum set below, so the category line
    // sits at the bottom edge and negative values still rise from it: -1.1 ends 0.9 above the line
    // and 1.13 ends 3.13 above it.
    crossAt_ = -2.0;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildAxisCrossingBaseValueSample(); }

 private:
  chart::CartesianChart buildAxisCrossingBaseValueSample() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.crossesAt = crossAt_;
    c.primaryXAxis.placeLabelsNearAxisLine = false;
    // Lets a long name such as American Samoa break over lines when labels would collide.
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::Wrap;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = -2;
    c.primaryYAxis.maximum = 2;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getSeries() {
    // The shared pointer lets the rows outlive this function for whoever holds a copy, and const
    // keeps them from being changed through it.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Iceland", .y = 1.13, .pointColor = kGreen},
        {.x = "Algeria", .y = 1.7, .pointColor = kGreen},
        {.x = "Singapore", .y = 1.82, .pointColor = kGreen},
        {.x = "Malaysia", .y = 1.37, .pointColor = kGreen},
        {.x = "Moldova", .y = -1.05, .pointColor = kRed},
        {.x = "American Samoa", .y = -1.3, .pointColor = kRed},
        {.x = "Latvia", .y = -1.1, .pointColor = kRed},
    });
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Middle;
    return s;
  }

  double crossAt_ = 0;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_axis_base_sample

std::unique_ptr<SampleViewState> ColumnAxisCrossingBaseValue::createState() {
  return std::make_unique<column_axis_base_sample::AxisCrossingBaseValueState>();
}
