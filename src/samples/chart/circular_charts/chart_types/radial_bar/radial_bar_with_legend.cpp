/*
 * Draws three radial bars of daily activity with a wrapping legend. The x text of a point carries
 * the whole reading in two lines, while a separate short text labels the bar. initState makes the
 * tooltip before the base class sets itself up, and each build adds it to a new chart with a new
 * series.
 */
#include "samples/chart/circular_charts/chart_types/radial_bar/radial_bar_with_legend.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace radial_bar_legend_sample {
namespace {

class RadialBarAngleState : public CircularSampleState {
 public:
  void initState() override {
    // The pattern names x alone, since that text already holds the percentage and the amounts.
    tooltip_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x"));
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildAngleRadialBarChart(); }

 private:
  chart::CircularChart buildAngleRadialBarChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Activity tracker");
    c.legend.visible = true;
    c.legend.iconWidth = 20;
    c.legend.iconHeight = 20;
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.series.push_back(getRadialBarSeries());
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries getRadialBarSeries() {
    // Each y is the rounded percentage of the amounts in x: 338/520 gives 65, 13/30 gives 43 and
    // 7/12 gives 58. The figures are typed in separately, so they have to be changed together. The
    // blanks at the end of the short texts are part of the labels.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Move 65%\n338/520 CAL", .y = 65, .pointColor = QColor::fromRgba(0xFF00C9E6), .text = "Move  "},
        {.x = "Exercise 43%\n13/30 MIN", .y = 43, .pointColor = QColor::fromRgba(0xFF3FE000), .text = "Exercise  "},
        {.x = "Stand 58%\n7/12 HR", .y = 58, .pointColor = QColor::fromRgba(0xFFE2011A), .text = "Stand  "},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::RadialBar, points, true);
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .label([](const ChartSampleData& d, int) { return sampleText(d); });
    // The values are percentages, so 100 stands for a full turn and 65 gives 234 degrees.
    s.maximumValue = 100;
    s.radius = QStringLiteral("100%");
    s.innerRadius = QStringLiteral("30%");
    s.gap = QStringLiteral("2%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    // A duration of 0 leaves no time for an animation, so the bars have their full length from the
    // start.
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace radial_bar_legend_sample

std::unique_ptr<SampleViewState> RadialBarAngle::createState() {
  return std::make_unique<radial_bar_legend_sample::RadialBarAngleState>();
}
