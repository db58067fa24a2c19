/*
 * Draws six bubbles on a category axis and fills them with a three-stop blue gradient. initState()
 * keeps the tooltip in the state, and buildGradientBubbleChart() joins it with the axes and the
 * series that getGradientBubbleSeries() makes for each build. Bubble height comes from y and
 * bubble size from yValue.
 */
#include "samples/chart/cartesian_charts/chart_types/bubble/bubble_filled_with_gradient.h"

#include <QLinearGradient>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bubble_gradient_sample {
namespace {

class BubbleGradientState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildGradientBubbleChart(); }

 private:
  chart::CartesianChart buildGradientBubbleChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // This replaces the whole axis, so the settings below must follow it or they would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    // Values are 1 to 3, which leaves one unit free at each end for the bubbles' radius.
    c.primaryYAxis.maximum = 4;
    c.primaryYAxis.interval = 1;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getGradientBubbleSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getGradientBubbleSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "England", .y = 3, .yValue = 0},
        {.x = "India", .y = 3, .yValue = 2},
        {.x = "Pakistan", .y = 2, .yValue = 1},
        {.x = "West\nIndies", .y = 3, .yValue = 2},
        {.x = "Sri\nLanka", .y = 3, .yValue = 1},
        {.x = "New\nZealand", .y = 1, .yValue = 0},
    });
    chart::CartesianSeries s(chart::SeriesType::Bubble);
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .size([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    // England and New Zealand have size 0, so the minimum radius is what keeps them visible.
    s.minimumRadius = 5;
    // The vector goes from x 0 to x 1 with y fixed, so the colour changes only horizontally,
    // darkest at the last stop.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setStops({{0, QColor(0xE3F2FD)}, {0.5, QColor(0x90CAF9)}, {1, QColor(0x2196F3)}});
    s.gradient = gradient;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bubble_gradient_sample

std::unique_ptr<SampleViewState> BubbleGradient::createState() {
  return std::make_unique<bubble_gradient_sample::BubbleGradientState>();
}
