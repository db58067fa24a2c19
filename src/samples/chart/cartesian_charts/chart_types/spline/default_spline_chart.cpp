/*
 * Draws the monthly high and low temperatures of a year as two splines with markers. initState
 * merges three parallel arrays into one row per month. Both series are then bound to these rows
 * and differ in name and in the field they read, while buildChart supplies the axes and a tooltip.
 */
#include "samples/chart/cartesian_charts/chart_types/spline/default_spline_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_default_sample {
namespace {

class SplineDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const double high[] = {43, 45, 50, 55, 63, 68, 72, 70, 66, 57, 50, 45};
    const double low[] = {37, 37, 39, 43, 48, 54, 57, 57, 54, 48, 43, 37};
    // The arrays belong together by index and need twelve entries each: index 6 gives Jul with 72
    // and 57.
    for (int i = 0; i < 12; ++i)
      chartData_.push_back({.x = QString::fromLatin1(months[i]), .y = high[i], .secondSeriesYValue = low[i]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultSplineChart(); }

 private:
  chart::CartesianChart buildDefaultSplineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelPlacement = chart::LabelPlacement::OnTicks;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
    // The data runs from 37 to 72, so the fixed limits leave room above and below the curves.
    c.primaryYAxis.minimum = 30;
    c.primaryYAxis.maximum = 80;
    c.primaryYAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultSplineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultSplineSeries() {
    // The member pointer chooses high or low. It is captured by value in the accessor, which
    // leaves this helper inside the returned series.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("High"), &ChartSampleData::y),
            series(QStringLiteral("Low"), &ChartSampleData::secondSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace spline_default_sample

// Each call makes a new state, so every view has its own rows.
std::unique_ptr<SampleViewState> SplineDefault::createState() {
  return std::make_unique<spline_default_sample::SplineDefaultState>();
}
