/*
 * Draws two translucent areas over six yearly dates. initState() stores one row per year with a
 * value for each product, and the build method sets up a date axis and makes both series from
 * those rows. The tooltip is not kept in the state but made anew with each chart.
 */
#include "samples/chart/cartesian_charts/chart_types/area/default_area_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace area_default_sample {
namespace {

class AreaDefaultState : public CartesianSampleState {
 public:
  // The rows must be in place before a chart is built, since both series read them from the
  // member.
  void initState() override {
    chartData_ = {
        {.x = localDateValue(2000, 1, 1), .y = 4, .secondSeriesYValue = 2.6},
        {.x = localDateValue(2001, 1, 1), .y = 3.0, .secondSeriesYValue = 2.8},
        {.x = localDateValue(2002, 1, 1), .y = 3.8, .secondSeriesYValue = 2.6},
        {.x = localDateValue(2003, 1, 1), .y = 3.4, .secondSeriesYValue = 3},
        {.x = localDateValue(2004, 1, 1), .y = 3.2, .secondSeriesYValue = 3.6},
        {.x = localDateValue(2005, 1, 1), .y = 3.9, .secondSeriesYValue = 3},
    };
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultAreaChart(); }

 private:
  chart::CartesianChart buildDefaultAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.interval = 1;
    // The interval of 1 counts in this unit, so there is one tick a year; the format y then prints
    // just the year.
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.interval = 1;
    // Only appends the letter and does not scale: the values are already in millions, so 4 reads
    // 4M.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}M");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultAreaSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultAreaSeries() {
    // The member pointer selects the column to plot. The y accessor copies it, because the
    // accessor is used after this helper has returned.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Area);
      s.name = name;
      // The areas cross, with B above A in 2004 (3.6 against 3.2) and below it in 2000, so opaque
      // fills would hide part of one whatever the order.
      s.opacity = 0.7;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Product A"), &ChartSampleData::y),
            series(QStringLiteral("Product B"), &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace area_default_sample

std::unique_ptr<SampleViewState> AreaDefault::createState() {
  return std::make_unique<area_default_sample::AreaDefaultState>();
}
