/*
 * Plots six scores as a line with markers over a category axis whose labels sit between the ticks.
 * The placement and the tooltip are members set in initState, ahead of the base call, and
 * buildChart reads both each time it assembles a chart. The series function is static and builds
 * its own records, so it needs neither.
 */
#include "samples/chart/cartesian_charts/axis_types/category/label_placement.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace category_ticks_sample {
namespace {

class CategoryTicksState : public CartesianSampleState {
 public:
  void initState() override {
    labelPlacementList_ = {QStringLiteral("betweenTicks"), QStringLiteral("onTicks")};
    labelPlacement_ = chart::LabelPlacement::BetweenTicks;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }
  void dispose() override {
    labelPlacementList_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTicksCategoryAxisChart(); }

 private:
  chart::CartesianChart buildTicksCategoryAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    // With BetweenTicks each name is centred in its slot; OnTicks would put the first and last
    // points on the plot edges. It must follow the new Axis above, which resets the setting.
    c.primaryXAxis.labelPlacement = labelPlacement_;
    c.primaryXAxis.majorGridLines.width = 0;
    // The scores run from 9 to 11, so this window of 7 to 12 starts above zero and makes one-point
    // differences easy to see.
    c.primaryYAxis.minimum = 7;
    c.primaryYAxis.maximum = 12;
    c.primaryYAxis.interval = 1;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0;
    c.series.push_back(getTicksCategoryAxisSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  static chart::CartesianSeries getTicksCategoryAxisSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Anna", .yValue = 10},
        {.x = "Tobias", .yValue = 11},
        {.x = "Mira", .yValue = 9},
        {.x = "Jonas", .yValue = 10},
        {.x = "Elena", .yValue = 11},
        {.x = "Karl", .yValue = 10},
    });
    // The line joins the records in vector order, so reordering them changes its shape.
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.yValue);
    });
    s.marker.visible = true;
    return s;
  }

  QStringList labelPlacementList_;
  chart::LabelPlacement labelPlacement_ = chart::LabelPlacement::BetweenTicks;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace category_ticks_sample

std::unique_ptr<SampleViewState> CategoryTicks::createState() {
  return std::make_unique<category_ticks_sample::CategoryTicksState>();
}
