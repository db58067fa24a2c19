/*
 * Draws ten countries as bubbles, each with its own colour, placed by area. initState() prepares
 * the tooltip with the unit in its text; buildPointColorBubbleChart() sets up the axes and adds
 * the one series from getPointColorBubbleSeries(). Each row carries all that a bubble needs: name,
 * area, colour and size.
 */
#include "samples/chart/cartesian_charts/chart_types/bubble/bubble_with_various_colors.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bubble_colors_sample {
namespace {

class BubblePointColorState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("Country : point.x\nArea : point.y km²"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildPointColorBubbleChart(); }

 private:
  chart::CartesianChart buildPointColorBubbleChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::Rotate45;
    c.primaryXAxis.majorGridLines.width = 0;
    // The axis does not start at zero, so heights show differences, not ratios. Before any range
    // padding, Turkey at 783,562 sits (783,562 - 650,000) / 850,000, about 16 percent up, and Peru
    // at 1,285,216 about 75 percent, though its area is only 1.6 times as large.
    c.primaryYAxis.minimum = 650000;
    c.primaryYAxis.maximum = 1500000;
    c.primaryYAxis.rangePadding = chart::RangePadding::Additional;
    c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getPointColorBubbleSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getPointColorBubbleSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Namibia", .y = 825615, .pointColor = QColor(0x7BB4EB), .size = 0.37},
        {.x = "Angola", .y = 1246700, .pointColor = QColor(0x357CD2), .size = 0.84},
        {.x = "Tanzania", .y = 945087, .pointColor = QColor(0xDD8ABD), .size = 0.64},
        {.x = "Egypt", .y = 1002450, .pointColor = QColor(0xF8B883), .size = 0.68},
        {.x = "Nigeria", .y = 923768, .pointColor = QColor(0x70AD47), .size = 0.62},
        {.x = "Peru", .y = 1285216, .pointColor = QColor(0x00BDAE), .size = 0.87},
        {.x = "Ethiopia", .y = 1104300, .pointColor = QColor(0xE56590), .size = 0.74},
        {.x = "Venezuela", .y = 916445, .pointColor = QColor(0x7F84E8), .size = 0.62},
        {.x = "Niger", .y = 1267000, .pointColor = QColor(0xA05195), .size = 0.85},
        {.x = "Turkey", .y = 783562, .pointColor = QColor(0xEA7A57), .size = 0.53},
    });
    chart::CartesianSeries s(chart::SeriesType::Bubble);
    // The row colours, built from plain RGB numbers, are fully opaque, so the see-through effect
    // comes from here.
    s.opacity = 0.8;
    // Size has its own field and does not follow the area: Namibia is larger than Turkey yet has
    // 0.37 against 0.53.
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .size([](const ChartSampleData& d, int) { return sampleNumber(d.size); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bubble_colors_sample

std::unique_ptr<SampleViewState> BubblePointColor::createState() {
  return std::make_unique<bubble_colors_sample::BubblePointColorState>();
}
