/*
 * Draws the yearly values of three countries as dashed splines with markers. A table becomes one
 * row per year in initState, and a helper makes each series from the same rows by choosing a
 * field. The dash pattern and marker setting are shared by all three, and buildChart adds the axes
 * and a tooltip.
 */
#include "samples/chart/cartesian_charts/chart_types/spline/spline_with_dashes.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_dashed_sample {
namespace {

class SplineDashedState : public CartesianSampleState {
 public:
  void initState() override {
    const double rows[][3] = {{17.79, 20.32, 22.44}, {18.2, 21.46, 25.18},  {17.44, 21.72, 24.15},
                              {19, 22.86, 25.83},    {18.93, 22.87, 25.69}, {17.58, 21.87, 24.75},
                              {16.83, 21.67, 27.38}, {17.93, 21.65, 25.31}};
    // Eight rows cover 1997 to 2004, and the bound must match them. Index 6 is 2003 with 16.83,
    // 21.67 and 27.38.
    for (int i = 0; i < 8; ++i)
      chartData_.push_back(
          {.x = 1997 + i, .y = rows[i][0], .secondSeriesYValue = rows[i][1], .thirdSeriesYValue = rows[i][2]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDashedSplineChart(); }

 private:
  chart::CartesianChart buildDashedSplineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    // The extremes are 16.83 and 27.38, both inside the limits. Steps of 4 hit both ends: 16, 20,
    // 24, 28.
    c.primaryYAxis.minimum = 16;
    c.primaryYAxis.maximum = 28;
    c.primaryYAxis.interval = 4;
    c.primaryYAxis.axisLine.width = 0;
    c.series = getDashedSplineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDashedSplineSeries() {
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.name = name;
      // Lengths alternate between dash and gap: a dash of 12, a gap of 3, a dash of 3, a gap of 3,
      // which repeats every 21.
      s.dashArray = {12, 3, 3, 3};
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Brazil"), &ChartSampleData::y),
            series(QStringLiteral("Sweden"), &ChartSampleData::secondSeriesYValue),
            series(QStringLiteral("Greece"), &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace spline_dashed_sample

std::unique_ptr<SampleViewState> SplineDashed::createState() {
  return std::make_unique<spline_dashed_sample::SplineDashedState>();
}
