/*
 * Builds a chart of one column per quarter, made of four product amounts stacked at their real
 * size. initState() turns a table of numbers into ChartSampleData rows, and buildChart() binds
 * four series to those rows in a new chart on each call. Column heights therefore differ with the
 * quarter's total, which the fixed axis limit has to allow for.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_column_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace stacked_column_sample {
namespace {

class StackedColumnChartState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    const double rows[][4] = {{50, 55, 72, 65}, {80, 75, 70, 60}, {35, 45, 55, 52}, {65, 50, 70, 65}};
    // Quarter names come from the index plus one, so row 0 becomes Q1 and row 3 becomes Q4.
    for (int i = 0; i < 4; ++i)
      chartData_.push_back({.x = QStringLiteral("Q%1").arg(i + 1),
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2],
                            .thirdSeriesYValue = rows[i][3]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedColumnChart(); }

 private:
  chart::CartesianChart buildStackedColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}K");
    // The limit must cover the tallest stack, not the largest single value. The totals are 242,
    // 285, 187 and 250, so 300 is enough; larger rows would need a higher limit.
    c.primaryYAxis.maximum = 300;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedColumnSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedColumnSeries() {
    // Each series picks one optional field of the shared row, and sampleNumber() converts it for
    // the chart.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedColumn);
      s.name = name;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    // The first entry forms the bottom of each column and the last its top.
    return {series(QStringLiteral("Product A"), &ChartSampleData::y),
            series(QStringLiteral("Product B"), &ChartSampleData::yValue),
            series(QStringLiteral("Product C"), &ChartSampleData::secondSeriesYValue),
            series(QStringLiteral("Product D"), &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace stacked_column_sample

std::unique_ptr<SampleViewState> StackedColumnChart::createState() {
  return std::make_unique<stacked_column_sample::StackedColumnChartState>();
}
