/*
 * Draws the straight line that converts Celsius on the x axis to Fahrenheit on the y axis. The
 * points are computed when the series is built, while the tooltip is made in initState() and
 * dropped in dispose(). Units are added by the axis label formats, so the data itself stays purely
 * numeric.
 */
#include "samples/chart/cartesian_charts/axis_types/numeric/numeric_axis_with_label_format.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace numeric_label_sample {
namespace {

class NumericLabelState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.x / point.y"));
    CartesianSampleState::initState();
  }
  void dispose() override {
    // Empties the optional before the base class is torn down; a chart built later would carry no
    // tooltip from here.
    tooltipBehavior_.reset();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    chart::CartesianChart c = cartesianSampleChart();
    // {value} is replaced by the tick's number, so a tick at 20 reads 20°C.
    c.primaryXAxis.labelFormat = QStringLiteral("{value}°C");
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getNumericLabelSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

 private:
  static chart::CartesianSeries getNumericLabelSeries() {
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // Both ends are included, which gives 11 points from (0, 32) to (50, 122); 25 becomes 32 + 1.8
    // * 25 = 77.
    for (int celsius = 0; celsius <= 50; celsius += 5)
      data->push_back({.xValue = celsius, .yValue = 32 + 1.8 * celsius});
    chart::CartesianSeries s(chart::SeriesType::Line);
    // The vector has to be writable while the loop fills it; from here on it is shared as const.
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    s.marker.visible = true;
    s.marker.width = s.marker.height = 10;
    return s;
  }

  std::optional<chart::TooltipBehavior> tooltipBehavior_;
};

}  // namespace
}  // namespace numeric_label_sample

std::unique_ptr<SampleViewState> NumericLabel::createState() {
  return std::make_unique<numeric_label_sample::NumericLabelState>();
}
