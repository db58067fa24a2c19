/*
 * Plots ten yearly values as a line with markers against a logarithmic y axis, where equal ratios
 * cover equal heights. initState prepares the tooltip that buildChart copies into the chart. The
 * static series function computes each date from the index, starting at 1996 and ending at 2005.
 */
#include "samples/chart/cartesian_charts/axis_types/logarithmic/default_logarithmic_axis.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace logarithmic_default_sample {
namespace {

class LogarithmicAxisDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultLogarithmicAxisChart(); }

 private:
  chart::CartesianChart buildDefaultLogarithmicAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 1;
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryYAxis = chart::Axis(chart::AxisKind::Logarithmic);
    c.primaryYAxis.logBase = 10;
    // Counts in powers of the base, so major lines fall at 100, 1000, 10000 and so on; going from
    // 200 to 400 rises as far as going from 2000 to 4000.
    c.primaryYAxis.interval = 1;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.minorTicksPerInterval = 5;
    c.primaryYAxis.minorTickLines.size = 4;
    c.primaryYAxis.majorGridLines.width = 1.5;
    c.series.push_back(getSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  static chart::CartesianSeries getSeries() {
    // Each value must be above zero, since a logarithm needs a positive number.
    const double counts[] = {200, 400, 600, 700, 1400, 2000, 4000, 6000, 8000, 11000};
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // The bound is written by hand, so it has to change with the number of counts.
    for (int i = 0; i < 10; ++i) data->push_back({.x = localDateValue(1996 + i, 1, 1), .yValue = counts[i]});
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    s.marker.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace logarithmic_default_sample

std::unique_ptr<SampleViewState> LogarithmicAxisDefault::createState() {
  return std::make_unique<logarithmic_default_sample::LogarithmicAxisDefaultState>();
}
