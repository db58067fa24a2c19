/*
 * Combines columns in °C and a line in °F in one chart, each with its own value axis. initState()
 * fills nine daily rows holding both readings, and buildChart() adds a second, opposed axis that
 * the line series selects by name. Both series share the date axis.
 */
#include "samples/chart/cartesian_charts/axis_features/multiple_axis_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace multiple_axis_sample {
namespace {

class MultipleAxisState : public CartesianSampleState {
 public:
  void initState() override {
    const double celsius[] = {13, 26, 13, 22, 14, 23, 21, 22, 16};
    const double fahrenheit[] = {69.8, 87.8, 78.8, 75.2, 68, 78.8, 80.6, 73.4, 78.8};
    // Covers 1 to 9 May 2019. The two readings are separate data, not conversions of one another:
    // 13 °C would be 55.4 °F, yet the first row pairs it with 69.8.
    for (int i = 0; i < 9; ++i)
      chartData_.push_back({.x = localDateValue(2019, 5, 1 + i), .y = celsius[i], .secondSeriesYValue = fahrenheit[i]});
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildMultipleAxisLineChart(); }

 private:
  chart::CartesianChart buildMultipleAxisLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0.7;
    c.tooltip = sampleTooltip();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 50;
    c.primaryYAxis.interval = 10;
    c.primaryYAxis.majorGridLines.width = 0;
    chart::Axis fahrenheit;
    // Must equal the line's yAxisName below, as the name is the sole link between series and axis.
    fahrenheit.name = QStringLiteral("yAxis1");
    fahrenheit.opposedPosition = true;
    fahrenheit.labelFormat = QStringLiteral("{value}°F");
    // The two scales do not line up: 0 to 50 °C would be 32 to 122 °F. Column and line heights
    // therefore cannot be compared directly.
    fahrenheit.minimum = 40;
    fahrenheit.maximum = 100;
    fahrenheit.interval = 10;
    fahrenheit.majorGridLines.width = 0;
    // Stores a copy, so later changes to the local variable would not reach the chart.
    c.axes.push_back(fahrenheit);
    c.series = getMultipleAxisLineSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getMultipleAxisLineSeries() {
    // Names no axis, which leaves it on the primary one in °C.
    chart::CartesianSeries column(chart::SeriesType::Column);
    column.name = QStringLiteral("New York");
    column.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    chart::CartesianSeries line(chart::SeriesType::Line);
    line.name = QStringLiteral("Washington");
    line.yAxisName = QStringLiteral("yAxis1");
    line.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.secondSeriesYValue); });
    return {column, line};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace multiple_axis_sample

std::unique_ptr<SampleViewState> MultipleAxis::createState() {
  return std::make_unique<multiple_axis_sample::MultipleAxisState>();
}
