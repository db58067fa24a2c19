/*
 * Builds a chart of one column per quarter, split into four labelled shares. The rows and tooltip
 * settings are made once in initState() and stay in the state, while buildChart() puts together a
 * new chart from them on each call. The amounts are stored as they are, and the StackedColumn100
 * series type scales every quarter to the same height.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_column_100_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace stacked_column_100_sample {
namespace {

struct ChartData {
  QString x;
  int a = 0, b = 0, c = 0, d = 0;
};

class StackedColumn100ChartState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    // Q1 adds up to 50 + 55 + 72 + 65 = 242, so its first part takes about 21% of the column. Q2
    // adds up to 285, yet both columns are equally tall.
    chartData_ = {{QStringLiteral("Q1"), 50, 55, 72, 65},
                  {QStringLiteral("Q2"), 80, 75, 70, 60},
                  {QStringLiteral("Q3"), 35, 45, 55, 52},
                  {QStringLiteral("Q4"), 65, 50, 70, 65}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedColumn100Chart(); }

 private:
  chart::CartesianChart buildStackedColumn100Chart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // Without range padding the axis is not stretched past the shares, so full columns reach the
    // top of the plot.
    c.primaryYAxis.rangePadding = chart::RangePadding::None;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedColumnSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedColumnSeries() {
    // All four columns are int, so one member pointer type is enough to choose between them.
    const auto series = [this](const QString& name, int ChartData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedColumn100);
      s.name = name;
      s.dataLabel.visible = true;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        return d.*value;
      });
      return s;
    };
    return {series(QStringLiteral("Product A"), &ChartData::a), series(QStringLiteral("Product B"), &ChartData::b),
            series(QStringLiteral("Product C"), &ChartData::c), series(QStringLiteral("Product D"), &ChartData::d)};
  }

  // Filled once by initState(); the series builder only reads it.
  std::vector<ChartData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace stacked_column_100_sample

std::unique_ptr<SampleViewState> StackedColumn100Chart::createState() {
  return std::make_unique<stacked_column_100_sample::StackedColumn100ChartState>();
}
