/*
 * Builds a chart in which four amounts per year are stacked as shares of that year's total.
 * initState() prepares the tooltip settings and the dated rows, and buildChart() combines them
 * with a new chart each time it is called. The rows hold plain amounts; turning them into shares
 * is left to the StackedArea100 series type.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_area_100_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace stacked_area_100_sample {
namespace {

// One year's amounts, not percentages. The row for 2000 adds up to 0.61 + 0.03 + 0.48 + 0.23 =
// 1.35, so apple fills about 45% of the stack there.
struct ChartData {
  QDateTime x;
  double apple = 0, orange = 0, pears = 0, others = 0;
};

class StackedAreaChartState : public CartesianSampleState {
 public:
  void initState() override {
    // Set up once and assigned to each chart built later, so a rebuild starts from the same
    // settings.
    tooltipBehavior_ = sampleTooltip(QString(), false);
    const double rows[][4] = {
        {0.61, 0.03, 0.48, 0.23}, {0.81, 0.05, 0.53, 0.17}, {0.91, 0.06, 0.57, 0.17}, {1, 0.09, 0.61, 0.2},
        {1.19, 0.14, 0.63, 0.23}, {1.47, 0.2, 0.64, 0.36},  {1.74, 0.29, 0.66, 0.43}, {1.98, 0.46, 0.76, 0.52},
        {1.99, 0.64, 0.77, 0.72}, {1.7, 0.75, 0.55, 1.29},  {1.48, 1.06, 0.54, 1.38}, {1.38, 1.25, 0.57, 1.82},
        {1.66, 1.55, 0.61, 2.16}, {1.66, 1.55, 0.67, 2.51}, {1.67, 1.65, 0.67, 2.61}, {1.98, 1.96, 0.98, 2.93}};
    // Row i belongs to 1 January of 2000 + i, so the 16 rows cover 2000 to 2015. The bound must
    // match the number of rows.
    for (int i = 0; i < 16; ++i)
      chartData_.push_back({localDate(2000 + i, 1, 1).startOfDay(), rows[i][0], rows[i][1], rows[i][2], rows[i][3]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedArea100Chart(); }

 private:
  chart::CartesianChart buildStackedArea100Chart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    // A new axis drops earlier x-axis settings, so the kind is chosen before the format and
    // interval.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.rangePadding = chart::RangePadding::None;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedAreaSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedAreaSeries() {
    const auto series = [this](const QString& name, double ChartData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedArea100);
      s.name = name;
      s.animationDuration = 2500;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        return d.*value;
      });
      return s;
    };
    // The list order is the stacking order: Apple lies at the bottom and Others on top.
    return {series(QStringLiteral("Apple"), &ChartData::apple), series(QStringLiteral("Orange"), &ChartData::orange),
            series(QStringLiteral("Pears"), &ChartData::pears), series(QStringLiteral("Others"), &ChartData::others)};
  }

  std::vector<ChartData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace stacked_area_100_sample

std::unique_ptr<SampleViewState> StackedArea100Chart::createState() {
  return std::make_unique<stacked_area_100_sample::StackedAreaChartState>();
}
