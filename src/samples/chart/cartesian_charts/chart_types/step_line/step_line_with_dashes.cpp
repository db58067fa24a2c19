/*
 * Plots four yearly series as dashed step lines that differ only in name and value column. Each
 * record holds one year with the four values side by side. The state loads the records in
 * initState, then buildChart fixes the axis ranges and binds the four series to the shared list.
 */
#include "samples/chart/cartesian_charts/chart_types/step_line/step_line_with_dashes.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace step_line_dashed_sample {
namespace {

class StepLineDashedState : public CartesianSampleState {
 public:
  void initState() override {
    const double rows[][4] = {{378, 463, 519, 570}, {416, 449, 508, 579}, {404, 458, 502, 563},
                              {390, 450, 495, 550}, {376, 425, 485, 545}, {365, 430, 470, 525}};
    // The column order of the table decides which member a number lands in: the first row becomes
    // 2006 with y 378, yValue 463, secondSeriesYValue 519 and thirdSeriesYValue 570. Six passes
    // match the six rows.
    for (int i = 0; i < 6; ++i)
      chartData_.push_back({.x = 2006 + i,
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2],
                            .thirdSeriesYValue = rows[i][3]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDashedStepLineChart(); }

 private:
  chart::CartesianChart buildDashedStepLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    // The range is set by hand around the data, which runs from 365 to 579, and splits into eight
    // steps of 30. Values outside 360 to 600 need new limits here.
    c.primaryYAxis.minimum = 360;
    c.primaryYAxis.maximum = 600;
    c.primaryYAxis.interval = 30;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDashedStepLineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDashedStepLineSeries() {
    // The value member is a parameter, so adding a line takes one more call below and a filled
    // member in the records.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StepLine);
      s.name = name;
      s.dashArray = {10, 5};
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("USA"), &ChartSampleData::y), series(QStringLiteral("UK"), &ChartSampleData::yValue),
            series(QStringLiteral("Korea"), &ChartSampleData::secondSeriesYValue),
            series(QStringLiteral("Japan"), &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace step_line_dashed_sample

std::unique_ptr<SampleViewState> StepLineDashed::createState() {
  return std::make_unique<step_line_dashed_sample::StepLineDashedState>();
}
