/*
 * Shows monthly temperature ranges as floating columns from January to June. initState prepares
 * the tooltip, and each chart build assigns it and creates the series from a small constant table.
 * The accessors decide which field of a row is the lower end and which the upper.
 */
#include "samples/chart/cartesian_charts/chart_types/range_column/default_range_column_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace range_column_default_sample {
namespace {

class RangeColumnDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultRangeColumnChart(); }

 private:
  chart::CartesianChart buildDefaultRangeColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    // The ends run from 3 to 20, so a step of 5 gives only a few grid lines.
    c.primaryYAxis.interval = 5;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultRangeColumnSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getDefaultRangeColumnSeries() {
    // In these rows y is the lower end and yValue the upper, so January spans 3 to 6. Designated
    // initialisers must follow the order in which ChartSampleData declares its fields.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Jan", .y = 3, .yValue = 6},
        {.x = "Feb", .y = 3, .yValue = 7},
        {.x = "Mar", .y = 4, .yValue = 10},
        {.x = "Apr", .y = 6, .yValue = 13},
        {.x = "May", .y = 9, .yValue = 17},
        {.x = "June", .y = 12, .yValue = 20},
    });
    chart::CartesianSeries s(chart::SeriesType::RangeColumn);
    // High reads yValue and low reads y; a new row has to fill both fields the same way round.
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .high([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); })
        .low([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    // Labels are left out when the sample is shown as a card and drawn otherwise.
    s.dataLabel.visible = !isCardView();
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    s.dataLabel.textStyle.fontSize = 10;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace range_column_default_sample

std::unique_ptr<SampleViewState> RangeColumnDefault::createState() {
  return std::make_unique<range_column_default_sample::RangeColumnDefaultState>();
}
