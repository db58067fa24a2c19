/*
 * Draws nine columns, five years apart, with both axes moved to the side opposite their usual one.
 * buildChart() adjusts the axes that cartesianSampleChart() supplies instead of replacing them, so
 * it relies on those being numeric. The tooltip is the one thing kept in the state.
 */
#include "samples/chart/cartesian_charts/axis_features/opposed_axes.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace numeric_opposed_sample {
namespace {

class NumericOpposedState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildOpposedNumericAxisChart(); }

 private:
  chart::CartesianChart buildOpposedNumericAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.opposedPosition = true;
    // The years run from 1978 to 2018, so these bounds leave four free years at either end for the
    // outer columns.
    c.primaryXAxis.minimum = 1974;
    c.primaryXAxis.maximum = 2022;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.opposedPosition = true;
    // Columns are cut off below 8000: 12107.1 rises about 4107 above the floor, so heights are not
    // proportional to the values.
    c.primaryYAxis.minimum = 8000;
    c.primaryYAxis.maximum = 20000;
    c.primaryYAxis.interval = 2000;
    // Groups thousands and allows up to three decimals, so 20000 reads as 20,000.
    c.primaryYAxis.numberFormat = QStringLiteral("#,##0.###");
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getOpposedNumericAxisSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  static chart::CartesianSeries getOpposedNumericAxisSeries() {
    const double values[] = {14981, 12107.1, 15443.2, 13882.7, 15543, 16639.1, 13198.8, 15530.1, 17213.5};
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // Plain numbers serve as years: i = 8 gives 1978 + 40 = 2018.
    for (int i = 0; i < 9; ++i) data->push_back({.x = 1978 + 5 * i, .y = values[i]});
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace numeric_opposed_sample

std::unique_ptr<SampleViewState> NumericOpposed::createState() {
  return std::make_unique<numeric_opposed_sample::NumericOpposedState>();
}
