/*
 * Compares the monthly temperature spans of two cities as range columns on a transposed chart. One
 * row per month carries both cities, and a helper picks the pair of fields each series reads. The
 * state fills the rows in initState, then buildChart sets up the axes and attaches the two series
 * bound to those rows.
 */
#include "samples/chart/cartesian_charts/chart_types/range_column/vertical_range_column_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace range_bar_sample {
namespace {

class RangeBarChartState : public CartesianSampleState {
 public:
  void initState() override {
    // Each row holds two low and high pairs: y to yValue, then secondSeriesYValue to
    // thirdSeriesYValue. July gives 46 to 63 and 43 to 57.
    chartData_ = {
        {.x = "Jul", .y = 46, .yValue = 63, .secondSeriesYValue = 43, .thirdSeriesYValue = 57},
        {.x = "Aug", .y = 48, .yValue = 64, .secondSeriesYValue = 45, .thirdSeriesYValue = 59},
        {.x = "Sep", .y = 54, .yValue = 68, .secondSeriesYValue = 48, .thirdSeriesYValue = 63},
        {.x = "Oct", .y = 57, .yValue = 72, .secondSeriesYValue = 50, .thirdSeriesYValue = 68},
        {.x = "Nov", .y = 61, .yValue = 75, .secondSeriesYValue = 54, .thirdSeriesYValue = 72},
        {.x = "Dec", .y = 64, .yValue = 79, .secondSeriesYValue = 57, .thirdSeriesYValue = 75},
    };
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildRangeBarChart(); }

 private:
  chart::CartesianChart buildRangeBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Transposing leaves the roles alone: the months are still set up as x and the temperatures as
    // y.
    c.isTransposed = true;
    c.plotAreaBorderWidth = 1;
    c.legend.visible = !isCardView();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
    // The lowest value is 43 and the highest 79, so the fixed range cuts off no column.
    c.primaryYAxis.minimum = 40;
    c.primaryYAxis.maximum = 80;
    c.primaryYAxis.axisLine.width = 0;
    c.series = getVerticalRangeColumnSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getVerticalRangeColumnSeries() {
    using Field = std::optional<Number> ChartSampleData::*;
    // Builds one series from two member pointers, so both cities share one setup. The accessors
    // capture the pointers by value because these parameters are gone once the helper returns. The
    // high field comes before the low one; swapped arguments would still compile, as both have the
    // same type.
    const auto series = [this](const QString& name, Field high, Field low) {
      chart::CartesianSeries s(chart::SeriesType::RangeColumn);
      s.name = name;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .high([high](const ChartSampleData& d, int) { return sampleNumber(d.*high); })
          .low([low](const ChartSampleData& d, int) { return sampleNumber(d.*low); });
      s.dataLabel.visible = !isCardView();
      s.dataLabel.alignment = chart::LabelAlignment::Top;
      return s;
    };
    return {
        series(QStringLiteral("Sydney"), &ChartSampleData::yValue, &ChartSampleData::y),
        series(QStringLiteral("Melbourne"), &ChartSampleData::thirdSeriesYValue, &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace range_bar_sample

std::unique_ptr<SampleViewState> RangeBarChart::createState() {
  return std::make_unique<range_bar_sample::RangeBarChartState>();
}
