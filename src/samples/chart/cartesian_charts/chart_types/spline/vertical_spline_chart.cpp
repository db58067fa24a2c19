/*
 * Draws the temperatures of two places as splines on a transposed chart. Each row holds a month
 * name and one value per place, filled in by initState. buildChart sets up the axes, and both
 * series read the same rows through a pointer to their own field.
 */
#include "samples/chart/cartesian_charts/chart_types/spline/vertical_spline_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_vertical_sample {
namespace {

struct ChartData {
  QString x;
  double y = 0, y2 = 0;
};

// The enclosing namespace keeps this class apart from the one of the same name in the customized
// spline sample.
class SplineVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    // The months are not evenly spaced, but on a category axis they are just names in the order
    // listed here.
    chartData_ = {{QStringLiteral("Jan"), -1, 7},  {QStringLiteral("Mar"), 12, 2},  {QStringLiteral("Apr"), 25, 13},
                  {QStringLiteral("Jun"), 31, 21}, {QStringLiteral("Aug"), 26, 26}, {QStringLiteral("Oct"), 14, 10},
                  {QStringLiteral("Dec"), 8, 0}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildVerticalSplineChart(); }

 private:
  chart::CartesianChart buildVerticalSplineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.isTransposed = true;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.axisLine.width = 0;
    c.primaryXAxis.majorTickLines.size = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    // The values go from -1 to 31, so the lower limit has to be below zero.
    c.primaryYAxis.minimum = -10;
    c.primaryYAxis.maximum = 40;
    c.primaryYAxis.interval = 10;
    c.primaryYAxis.majorGridLines.width = 0;
    c.series = getVerticalSplineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getVerticalSplineSeries() {
    // The fields are plain doubles, so the accessor returns them without converting an optional.
    const auto series = [this](const QString& name, double ChartData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        return d.*value;
      });
      return s;
    };
    return {series(QStringLiteral("London"), &ChartData::y), series(QStringLiteral("France"), &ChartData::y2)};
  }

  std::vector<ChartData> chartData_;
};

}  // namespace
}  // namespace spline_vertical_sample

std::unique_ptr<SampleViewState> SplineVertical::createState() {
  return std::make_unique<spline_vertical_sample::SplineVerticalState>();
}
