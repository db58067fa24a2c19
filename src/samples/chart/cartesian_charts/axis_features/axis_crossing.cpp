/*
 * Draws a smooth curve through nine fixed points on a chart whose two axes cross at a stored
 * value. createState() hands out the state object, whose initState() sets the crossing value and
 * the tooltip; buildChart() then copies both into a new chart. The points are not kept in the
 * state but made again with each chart.
 */
#include "samples/chart/cartesian_charts/axis_features/axis_crossing.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace axis_crossing_sample {
namespace {

class AxisCrossingState : public CartesianSampleState {
 public:
  void initState() override {
    axis_ = {QStringLiteral("x"), QStringLiteral("y")};
    selectedAxisType_ = QStringLiteral("x");
    selectedSeriesType_ = QStringLiteral("column");
    crossAt_ = 0;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }
  void dispose() override {
    axis_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildAxisCrossingSample(); }

 private:
  chart::CartesianChart buildAxisCrossingSample() {
    chart::CartesianChart c = cartesianSampleChart();
    // One loop sets both axes, so their ranges stay equal and 0, the crossing value, lies midway
    // between -8 and 8. Three minor ticks cut a step of 2 into parts of 0.5. An empty crossAt_
    // counts as 0.
    for (chart::Axis* a : {&c.primaryXAxis, &c.primaryYAxis}) {
      a->minimum = -8;
      a->maximum = 8;
      a->interval = 2;
      a->minorTicksPerInterval = 3;
      a->crossesAt = crossAt_.value_or(0);
    }
    c.series.push_back(getSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  static chart::CartesianSeries getSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = -7, .y = -3},
        {.x = -4.5, .y = -2},
        {.x = -3.5, .y = 0},
        {.x = -3, .y = 2},
        {.x = 0, .y = 7},
        {.x = 3, .y = 2},
        {.x = 3.5, .y = 0},
        {.x = 4.5, .y = -2},
        {.x = 7, .y = -3},
    });
    chart::CartesianSeries s(chart::SeriesType::Spline);
    s.name = QStringLiteral("Cubic Interpolation");
    // This QColor constructor ignores alpha, so a value without alpha digits still gives an opaque
    // colour.
    s.color = QColor(0x147A14);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    return s;
  }

  QStringList axis_;
  QString selectedAxisType_, selectedSeriesType_;
  std::optional<double> crossAt_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace axis_crossing_sample

std::unique_ptr<SampleViewState> AxisCrossing::createState() {
  return std::make_unique<axis_crossing_sample::AxisCrossingState>();
}
