/*
 * Plots all seventeen countries as a single bubble series, literacy across and GDP growth upwards.
 * initState() prepares the tooltip, and each buildChart() has getDefaultBubbleSeries() fetch the
 * groups from countryGrowth() and merge them into one list, so changes to the shared figures show
 * up here as well.
 */
#include "samples/chart/cartesian_charts/chart_types/bubble/default_bubble_chart.h"

#include "samples/chart/cartesian_charts/chart_types/bubble/country_growth.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bubble_default_sample {
namespace {

class BubbleDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(
        QString(), false,
        QStringLiteral("point.x\nLiteracy rate : point.x%\nGDP growth rate : point.y\nPopulation : point.sizeB"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultBubbleChart(); }

 private:
  chart::CartesianChart buildDefaultBubbleChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The lowest literacy is 61.3, so starting at 60 leaves no long empty stretch on the left.
    c.primaryXAxis.minimum = 60;
    c.primaryXAxis.maximum = 100;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultBubbleSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getDefaultBubbleSeries() {
    // The indices below are fixed and unchecked: they expect at least ten entries for Asia, three
    // for Europe and two each for North America and Africa. A country added to a group does not
    // appear until it is listed here.
    const CountryGrowth g = countryGrowth();
    // The groups interleaved as the one-series chart lists them.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        g.asia[0], g.asia[1], g.asia[2], g.northAmerica[0], g.europe[0], g.africa[0], g.europe[1], g.asia[3],
        g.northAmerica[1], g.asia[4], g.africa[1], g.asia[5], g.europe[2], g.asia[6], g.asia[7], g.asia[8], g.asia[9]});
    chart::CartesianSeries s(chart::SeriesType::Bubble);
    s.opacity = 0.7;
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .size([](const ChartSampleData& d, int) { return sampleNumber(d.size); });
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bubble_default_sample

std::unique_ptr<SampleViewState> BubbleDefault::createState() {
  return std::make_unique<bubble_default_sample::BubbleDefaultState>();
}
