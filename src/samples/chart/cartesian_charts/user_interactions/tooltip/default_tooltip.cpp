/*
 * Draws two line series over the years 2004 to 2013 on fixed axes, with a default tooltip.
 * createState hands out the state, whose initState fills the records before the base class
 * initialises. buildChart then puts axes, series and tooltip together anew on every call. Both
 * series read the same records and differ only in the member that supplies y.
 */
#include "samples/chart/cartesian_charts/user_interactions/tooltip/default_tooltip.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace default_tooltip_sample {
namespace {

class DefaultTooltipState : public CartesianSampleState {
 public:
  void initState() override {
    chartData = {
        {.x = 2004, .y = 42.63, .secondSeriesYValue = 34.73}, {.x = 2005, .y = 43.32, .secondSeriesYValue = 43.4},
        {.x = 2006, .y = 43.66, .secondSeriesYValue = 38.09}, {.x = 2007, .y = 43.54, .secondSeriesYValue = 44.71},
        {.x = 2008, .y = 43.6, .secondSeriesYValue = 45.32},  {.x = 2009, .y = 43.5, .secondSeriesYValue = 46.2},
        {.x = 2010, .y = 43.35, .secondSeriesYValue = 46.99}, {.x = 2011, .y = 43.62, .secondSeriesYValue = 49.17},
        {.x = 2012, .y = 43.93, .secondSeriesYValue = 50.64}, {.x = 2013, .y = 44.2, .secondSeriesYValue = 51.48},
    };
    // The base class comes last, so whatever it starts already finds the records in place.
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultTooltipChart(); }

 private:
  chart::CartesianChart buildDefaultTooltipChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The limits are the first and last record's years, so they have to move together with
    // chartData.
    c.primaryXAxis.minimum = 2004;
    c.primaryXAxis.maximum = 2013;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    // A fixed range doesn't follow the data: the values now span 34.73 to 51.48, and a record
    // outside 30 to 60 would need new limits.
    c.primaryYAxis.minimum = 30;
    c.primaryYAxis.maximum = 60;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}M");
    c.primaryYAxis.axisLine.width = 0;
    c.series = getDefaultTooltipSeries();
    // A new tooltip every build, with every default.
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultTooltipSeries() {
    // One lambda serves both series because y is a pointer to member: for the 2005 record
    // &ChartSampleData::y gives 43.32 and &ChartSampleData::secondSeriesYValue gives 43.4. The y
    // mapper copies that pointer, since the parameter is gone once line returns.
    const auto line = [this](const QString& name, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    return {line(QStringLiteral("Germany"), &ChartSampleData::y),
            line(QStringLiteral("Mexico"), &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData;
};

}  // namespace
}  // namespace default_tooltip_sample

std::unique_ptr<SampleViewState> DefaultTooltip::createState() {
  return std::make_unique<default_tooltip_sample::DefaultTooltipState>();
}
