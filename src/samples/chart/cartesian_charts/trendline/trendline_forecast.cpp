/*
 * Draws 21 yearly rates as a spline and lays a dashed linear trendline over them. The data and
 * settings are filled in initState, and each chart build reads them into a fresh chart
 * description.
 */
#include "samples/chart/cartesian_charts/trendline/trendline_forecast.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace trendline_forecast_sample {
namespace {

class TrendLineForecastState : public CartesianSampleState {
 public:
  // The fields are set before the base class's initState is called, so they are ready for whatever
  // it does.
  void initState() override {
    backwardForecastValue_ = 0.0;
    forwardForecastValue_ = 0.0;
    tooltipBehavior_ = sampleTooltip();
    const double rates[] = {1.2,  1.07, 0.92, 0.9,  0.94, 1.13, 1.24, 1.25, 1.26, 1.37, 1.47,
                            1.39, 1.33, 1.39, 1.29, 1.33, 1.33, 1.11, 1.11, 1.13, 1.18};
    trendLineData_.clear();
    // Emptying the list first keeps a second initState from doubling the points. The bound must
    // match the length of rates: i = 0 gives 1999 with 1.2, i = 20 gives 2019 with 1.18.
    for (int i = 0; i < 21; ++i) trendLineData_.push_back({.x = 1999 + i, .y = rates[i]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTrendLineForecastChart(); }

 private:
  chart::CartesianChart buildTrendLineForecastChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0;
    c.legend.visible = false;
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis.interval = 2;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    // The range is fixed and has to hold every rate, here 0.9 to 1.47.
    c.primaryYAxis.minimum = 0.8;
    c.primaryYAxis.maximum = 1.8;
    c.primaryYAxis.interval = 0.2;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    chart::CartesianSeries s(chart::SeriesType::Spline);
    s.name = QStringLiteral("Exchange rate");
    s.color = QColor::fromRgba(0xFFC06C84);
    s.marker.visible = true;
    s.bind(trendLineData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    chart::Trendline t;
    t.name = QStringLiteral("Linear");
    t.type = chart::TrendlineType::Linear;
    t.dashArray = {10, 10};
    t.color = QColor::fromRgba(0xFF2196F3);
    t.width = 3;
    // Both values are 0 after initState, so the line asks for no extension beyond the data.
    t.backwardForecast = backwardForecastValue_;
    t.forwardForecast = forwardForecastValue_;
    s.trendlines.push_back(std::move(t));
    c.series.push_back(std::move(s));
    return c;
  }

  double backwardForecastValue_ = 0;
  double forwardForecastValue_ = 0;
  chart::TooltipBehavior tooltipBehavior_;
  std::vector<ChartSampleData> trendLineData_;
};

}  // namespace
}  // namespace trendline_forecast_sample

std::unique_ptr<SampleViewState> TrendLineForecast::createState() {
  return std::make_unique<trendline_forecast_sample::TrendLineForecastState>();
}
