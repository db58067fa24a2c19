/*
 * Builds a chart of horizontal bars, one per month, each split into three shares of its total.
 * initState() fills the rows and the tooltip settings, and every buildChart() call reads both to
 * assemble a new chart. The StackedBar100 series type does the scaling, so the rows keep plain
 * amounts.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_bar_100_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace stacked_bar_100_sample {
namespace {

struct ChartData {
  QString x;
  double apple = 0;
  int orange = 0;
  double wastage = 0;
};

class StackedBar100ChartState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    // January holds 6, 6 and 1, a total of 13, so its bar splits into about 46%, 46% and 8%.
    chartData_ = {{QStringLiteral("Jan"), 6, 6, 1},   {QStringLiteral("Feb"), 8, 8, 1.5},
                  {QStringLiteral("Mar"), 12, 11, 2}, {QStringLiteral("Apr"), 15.5, 16, 2.5},
                  {QStringLiteral("May"), 20, 21, 3}, {QStringLiteral("June"), 24, 25, 3.5}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedBar100Chart(); }

 private:
  chart::CartesianChart buildStackedBar100Chart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Set after cartesianSampleChart(), so that this width is the one that counts.
    c.plotAreaBorderWidth = 1;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.rangePadding = chart::RangePadding::None;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedBarSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedBarSeries() {
    // The parameter is auto because orange is an int and the other two are double, which makes
    // their member pointers different types.
    const auto series = [this](const QString& name, auto value) {
      chart::CartesianSeries s(chart::SeriesType::StackedBar100);
      s.name = name;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        // The cast gives the accessor the same double result for int and double columns.
        return double(d.*value);
      });
      return s;
    };
    return {series(QStringLiteral("Apple"), &ChartData::apple), series(QStringLiteral("Orange"), &ChartData::orange),
            series(QStringLiteral("Wastage"), &ChartData::wastage)};
  }

  std::vector<ChartData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace stacked_bar_100_sample

// The state class is local to this file, so outside code obtains it through this factory.
std::unique_ptr<SampleViewState> StackedBar100Chart::createState() {
  return std::make_unique<stacked_bar_100_sample::StackedBar100ChartState>();
}
