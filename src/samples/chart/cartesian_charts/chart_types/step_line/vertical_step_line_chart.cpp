/*
 * Shows two series of percentages over dates as step lines on a transposed chart. The state builds
 * one record per five-year step in initState, with the date stored as a number. buildChart then
 * swaps in a date axis, and both series read their values from the same records.
 */
#include "samples/chart/cartesian_charts/chart_types/step_line/vertical_step_line_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace step_line_vertical_sample {
namespace {

class StepLineVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    const double rows[][2] = {{16, 10}, {12.5, 7.5}, {19, 11}, {14.4, 7}, {11.5, 8}, {14, 6}, {10, 3.5}, {16, 7}};
    // Eight rows, five years apart: i = 0 is 1 January 1975 with 16 and 10, i = 7 is 1 January
    // 2010 with 16 and 7.
    for (int i = 0; i < 8; ++i)
      chartData_.push_back(
          {.x = localDateValue(1975 + 5 * i, 1, 1), .y = rows[i][0], .secondSeriesYValue = rows[i][1]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildVerticalStepLineChart(); }

 private:
  chart::CartesianChart buildVerticalStepLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Transposing swaps the directions: the date axis set up below as the x axis runs vertically
    // and the percentages run horizontally.
    c.isTransposed = true;
    // The library's default border width, which the shared settings set to 0.
    c.plotAreaBorderWidth = 0.7;
    // This assignment replaces the whole axis, so the x axis settings have to follow it; set
    // earlier, they would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    // With the unit of years, this matches the spacing of the records, so the labels fall on the
    // years that have data.
    c.primaryXAxis.interval = 5;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.interval = 5;
    c.series = getVerticalStepLineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getVerticalStepLineSeries() {
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StepLine);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("China"), &ChartSampleData::y),
            series(QStringLiteral("Australia"), &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace step_line_vertical_sample

std::unique_ptr<SampleViewState> StepLineVertical::createState() {
  return std::make_unique<step_line_vertical_sample::StepLineVerticalState>();
}
