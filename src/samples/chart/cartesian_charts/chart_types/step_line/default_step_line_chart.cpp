/*
 * Draws two yearly series as step lines on one chart. The state fills its record list before the
 * base class initialises, and buildChart then sets the axes and attaches both series, which read
 * different members of the same records. The view's createState hands out that state.
 */
#include "samples/chart/cartesian_charts/chart_types/step_line/default_step_line_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace step_line_default_sample {
namespace {

class StepLineDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    const double rows[][2] = {{416, 180}, {490, 240}, {470, 370}, {500, 200}, {449, 229}, {470, 210},
                              {437, 337}, {458, 258}, {500, 300}, {473, 173}, {520, 220}, {509, 309}};
    // The bound of 12 has to match the rows above: i = 0 gives year 2000 with 416 and 180, i = 11
    // gives 2011 with 509 and 309.
    for (int i = 0; i < 12; ++i)
      chartData_.push_back({.x = 2000 + i, .y = rows[i][0], .secondSeriesYValue = rows[i][1]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultStepLineChart(); }

 private:
  chart::CartesianChart buildDefaultStepLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}B");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultStepLineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultStepLineSeries() {
    // The member pointer picks the value column a series plots, so the rest of the set-up is
    // written once. The y reader captures it by value because it is still needed after this helper
    // returns.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StepLine);
      s.name = name;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Renewable"), &ChartSampleData::y),
            series(QStringLiteral("Non-Renewable"), &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace step_line_default_sample

std::unique_ptr<SampleViewState> StepLineDefault::createState() {
  return std::make_unique<step_line_default_sample::StepLineDefaultState>();
}
