/*
 * Plots literacy against GDP growth for four continents, one bubble series each, with population
 * as size. initState() prepares the tooltip; buildMultipleSeriesBubbleChart() sets the axes and
 * takes the series from getMultipleBubbleSeries(), which makes them all out of a single
 * countryGrowth() call.
 */
#include "samples/chart/cartesian_charts/chart_types/bubble/bubble_with_multiple_series.h"

#include "samples/chart/cartesian_charts/chart_types/bubble/country_growth.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bubble_multi_sample {
namespace {

class BubbleMultiSeriesState : public CartesianSampleState {
 public:
  void initState() override {
    // The B after the size stands for billions, matching sizes given in thousand millions: 1.347
    // means 1.347 billion people.
    tooltipBehavior_ =
        sampleTooltip(QString(), false,
                      QStringLiteral("Literacy rate : point.x%\nGDP growth rate : point.y\nPopulation : point.sizeB"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildMultipleSeriesBubbleChart(); }

 private:
  chart::CartesianChart buildMultipleSeriesBubbleChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Literacy runs from 61.3 to 99.6, so 60 to 100 holds every country; the vertical range is
    // left to the chart.
    c.primaryXAxis.minimum = 60;
    c.primaryXAxis.maximum = 100;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.series = getMultipleBubbleSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getMultipleBubbleSeries() {
    const CountryGrowth countries = countryGrowth();
    const auto series = [](const QString& name, const std::vector<ChartSampleData>& group) {
      chart::CartesianSeries s(chart::SeriesType::Bubble);
      s.name = name;
      s.opacity = 0.7;
      // The group is copied into a vector of its own, because countries is a local that is gone
      // once this method returns.
      s.bind(std::make_shared<const std::vector<ChartSampleData>>(group))
          .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
          .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
          .size([](const ChartSampleData& d, int) { return sampleNumber(d.size); });
      return s;
    };
    return {series(QStringLiteral("North America"), countries.northAmerica),
            series(QStringLiteral("Europe"), countries.europe), series(QStringLiteral("Asia"), countries.asia),
            series(QStringLiteral("Africa"), countries.africa)};
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bubble_multi_sample

std::unique_ptr<SampleViewState> BubbleMultiSeries::createState() {
  return std::make_unique<bubble_multi_sample::BubbleMultiSeriesState>();
}
