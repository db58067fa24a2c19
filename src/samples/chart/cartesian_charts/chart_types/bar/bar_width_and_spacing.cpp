/*
 * Draws two bar series, imports and exports, over five years with an explicit bar width and
 * spacing. The rows are stored once in initState(), and each build makes both series from them
 * along with a new tooltip. Each row holds both values for its year.
 */
#include "samples/chart/cartesian_charts/chart_types/bar/bar_width_and_spacing.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bar_spacing_sample {
namespace {

class BarSpacingState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {
        {.x = 2006, .y = 16.219, .secondSeriesYValue = 10.655}, {.x = 2007, .y = 16.461, .secondSeriesYValue = 11.498},
        {.x = 2008, .y = 17.427, .secondSeriesYValue = 12.514}, {.x = 2009, .y = 13.754, .secondSeriesYValue = 11.012},
        {.x = 2010, .y = 15.743, .secondSeriesYValue = 12.315},
    };
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildSpacingBarChart(); }

 private:
  chart::CartesianChart buildSpacingBarChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The years in the data are 2006 to 2010; one extra year at each end leaves room for the full
    // width of the outer bars.
    c.primaryXAxis.minimum = 2005;
    c.primaryXAxis.maximum = 2011;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    // The sign is only appended, without multiplying by 100: a tick at 15 reads 15%.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.series = getSpacingBarSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getSpacingBarSeries() {
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Bar);
      s.name = name;
      // Both series get the same width and spacing because they are set in the shared helper,
      // which keeps the paired bars alike.
      s.width = 0.8;
      s.spacing = 0.2;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return d.x.toNumber(); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    // For 2006 this gives an Import bar of 16.219 and an Export bar of 10.655.
    return {series(QStringLiteral("Import"), &ChartSampleData::y),
            series(QStringLiteral("Export"), &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace bar_spacing_sample

std::unique_ptr<SampleViewState> BarSpacing::createState() {
  return std::make_unique<bar_spacing_sample::BarSpacingState>();
}
