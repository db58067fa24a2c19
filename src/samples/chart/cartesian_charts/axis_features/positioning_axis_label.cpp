/*
 * Draws eight daily temperatures as a spline over a category axis, with a degree suffix on the
 * value labels. The view's createState supplies the state, and buildChart assembles the chart from
 * the common cartesian settings, the two axes, one series and a tooltip. The series comes from a
 * static function that creates its own records, so its data depends on no member of the state.
 */
#include "samples/chart/cartesian_charts/axis_features/positioning_axis_label.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace label_customization_sample {
namespace {

class AxisCrossingState : public CartesianSampleState {
 public:
  void initState() override {
    labelPositionList_ = {QStringLiteral("outside"), QStringLiteral("inside")};
    labelAlignmentList_ = {QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("center")};
    yLabelPositionList_ = labelPositionList_;
    yLabelAlignmentList_ = labelAlignmentList_;
    CartesianSampleState::initState();
  }
  void dispose() override {
    labelPositionList_.clear();
    labelAlignmentList_.clear();
    yLabelPositionList_.clear();
    yLabelAlignmentList_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLabelCustomizationSample(); }

 private:
  chart::CartesianChart buildLabelCustomizationSample() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0.7;
    // Replaces the whole axis, so each x setting has to come after this line or it is lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    // A step of one category asks for a label under each of the eight days.
    c.primaryXAxis.interval = 1;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    // A fixed 0 to 35 in steps of 5 gives eight labels, from 0°C to 35°C, and leaves room around
    // the plotted 13 to 26.
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 35;
    c.primaryYAxis.interval = 5;
    c.series.push_back(getSeries());
    c.tooltip = sampleTooltip();
    return c;
  }

  static chart::CartesianSeries getSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "May 1", .y = 13, .secondSeriesYValue = 69.8},
        {.x = "May 2", .y = 26, .secondSeriesYValue = 87.8},
        {.x = "May 3", .y = 13, .secondSeriesYValue = 78.8},
        {.x = "May 4", .y = 22, .secondSeriesYValue = 75.2},
        {.x = "May 5", .y = 14, .secondSeriesYValue = 68},
        {.x = "May 6", .y = 23, .secondSeriesYValue = 78.8},
        {.x = "May 7", .y = 21, .secondSeriesYValue = 80.6},
        {.x = "May 8", .y = 22, .secondSeriesYValue = 73.4},
    });
    chart::CartesianSeries s(chart::SeriesType::Spline);
    s.name = QStringLiteral("New York");
    s.marker.visible = true;
    // The y mapper reads y; secondSeriesYValue, at 68 to 87.8, would lie far above the axis
    // maximum of 35.
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    return s;
  }

  QStringList labelPositionList_, labelAlignmentList_, yLabelPositionList_, yLabelAlignmentList_;
};

}  // namespace
}  // namespace label_customization_sample

std::unique_ptr<SampleViewState> LabelCustomization::createState() {
  return std::make_unique<label_customization_sample::AxisCrossingState>();
}
