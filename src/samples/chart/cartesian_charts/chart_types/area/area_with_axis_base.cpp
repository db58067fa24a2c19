/*
 * Draws an area over seven countries, with positive and negative values, and moves the category
 * axis line away from zero. initState() chooses the crossing value and makes the tooltip, and the
 * build method hands both to the chart. The rows are constant and are created with the series.
 */
#include "samples/chart/cartesian_charts/chart_types/area/area_with_axis_base.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace area_axis_base_sample {
namespace {

class AxisCrossingBaseValueState : public CartesianSampleState {
 public:
  void initState() override {
    // Replaces the member's initial 0 and has to be set before a chart is built, since the build
    // method only reads it.
    crossAt_ = -2;
    axis_ = {QStringLiteral("-2 (modified)"), QStringLiteral("0 (default)")};
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildAxisCrossingBaseValueSample(); }

 private:
  chart::CartesianChart buildAxisCrossingBaseValueSample() {
    chart::CartesianChart c = cartesianSampleChart();
    c.margin = QMarginsF(10, 10, 15, 10);
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelPlacement = chart::LabelPlacement::OnTicks;
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::Wrap;
    c.primaryXAxis.majorGridLines.width = 0;
    // The crossing value is measured on the y axis. At -2 it equals that axis's minimum, so the
    // line lies at the lower end of the range, below the smallest value, -1.3.
    c.primaryXAxis.crossesAt = crossAt_;
    // Keeps the labels from following the axis line when the crossing value moves it into the
    // plot.
    c.primaryXAxis.placeLabelsNearAxisLine = false;
    // The fixed range has to contain both the crossing value and the data, which runs from -1.3 to
    // 1.82.
    c.primaryYAxis.minimum = -2;
    c.primaryYAxis.maximum = 3;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Iceland", .y = 1.13},
        {.x = "Algeria", .y = 1.7},
        {.x = "Singapore", .y = 1.82},
        {.x = "Malaysia", .y = 1.37},
        {.x = "Moldova", .y = -1.05},
        {.x = "American Samoa", .y = -1.3},
        {.x = "Latvia", .y = -1.1},
    });
    chart::CartesianSeries s(chart::SeriesType::Area);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.color = QColor::fromRgba(0x994B87B9);
    s.borderColor = QColor(0x4B87B9);
    s.marker.visible = true;
    return s;
  }

  double crossAt_ = 0;
  QStringList axis_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace area_axis_base_sample

std::unique_ptr<SampleViewState> AreaAxisCrossingBaseValue::createState() {
  return std::make_unique<area_axis_base_sample::AxisCrossingBaseValueState>();
}
