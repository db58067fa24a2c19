/*
 * Compares six countries over three years with three bar series on one category axis. initState()
 * fills chartData_, and buildChart() reads it through getDefaultBarSeries(), where the series
 * share the same rows and differ only in name and in the field they take y from. The data must
 * therefore be in place before the chart is built.
 */
#include "samples/chart/cartesian_charts/chart_types/bar/default_bar_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bar_default_sample {
namespace {

class BarDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {
        {.x = "France", .y = 84452000, .secondSeriesYValue = 82682000, .thirdSeriesYValue = 86861000},
        {.x = "Spain", .y = 68175000, .secondSeriesYValue = 75315000, .thirdSeriesYValue = 81786000},
        {.x = "US", .y = 77774000, .secondSeriesYValue = 76407000, .thirdSeriesYValue = 76941000},
        {.x = "Italy", .y = 50732000, .secondSeriesYValue = 52372000, .thirdSeriesYValue = 58253000},
        {.x = "Mexico", .y = 32093000, .secondSeriesYValue = 35079000, .thirdSeriesYValue = 39291000},
        {.x = "UK", .y = 34436000, .secondSeriesYValue = 35814000, .thirdSeriesYValue = 37651000},
    };
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultBarChart(); }

 private:
  chart::CartesianChart buildDefaultBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // Values reach 86,861,000, so the axis numbers are written in short compact form.
    c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
    c.primaryYAxis.majorGridLines.width = 0;
    c.series = getDefaultBarSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultBarSeries() {
    // A pointer to member picks the field, so one lambda serves all three years: for France, y
    // gives 84452000 and thirdSeriesYValue gives 86861000.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Bar);
      s.name = name;
      // The y accessor takes value by copy, since it outlives the lambda's own parameter.
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("2015"), &ChartSampleData::y),
            series(QStringLiteral("2016"), &ChartSampleData::secondSeriesYValue),
            series(QStringLiteral("2017"), &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace bar_default_sample

std::unique_ptr<SampleViewState> BarDefault::createState() {
  return std::make_unique<bar_default_sample::BarDefaultState>();
}
