/*
 * Builds a chart of stacked horizontal bars, two parts growing to the right of zero and one to the
 * left. initState() converts the literal tables into ChartSampleData rows, and buildChart() binds
 * three series to them in a new chart on each call. Values are stacked as they are, without
 * scaling to a common total.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_bar_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace stacked_bar_sample {
namespace {

class StackedBarChartState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "June"};
    // The third column is negative, so it stacks on the other side of zero. January reaches 6 + 6
    // = 12 on one side and -1 on the other.
    const double rows[][3] = {{6, 6, -1}, {8, 8, -1.5}, {12, 11, -2}, {15.5, 16, -2.5}, {20, 21, -3}, {24, 25, -3.5}};
    // One index reads both arrays, so a new month needs an entry in each and a higher bound.
    for (int i = 0; i < 6; ++i)
      chartData_.push_back({.x = QString::fromLatin1(months[i]),
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedBarChart(); }

 private:
  chart::CartesianChart buildStackedBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 1;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // The percent sign is only label text; April's 15.5 and 16 still stack to 31.5.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedBarSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedBarSeries() {
    // The fields are optional numbers, so the accessor passes them through sampleNumber().
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedBar);
      s.name = name;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Apple"), &ChartSampleData::y),
            series(QStringLiteral("Orange"), &ChartSampleData::yValue),
            series(QStringLiteral("Wastage"), &ChartSampleData::secondSeriesYValue)};
  }

  // Appended to by initState() and only read afterwards.
  std::vector<ChartSampleData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace stacked_bar_sample

std::unique_ptr<SampleViewState> StackedBarChart::createState() {
  return std::make_unique<stacked_bar_sample::StackedBarChartState>();
}
