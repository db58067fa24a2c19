/*
 * Draws four radial bars of shot put distances, each with its own colour and a label naming the
 * thrower. initState makes the tooltip before the base class sets itself up, and each build copies
 * it into a new chart together with a new list of points.
 */
#include "samples/chart/circular_charts/chart_types/radial_bar/default_radial_bar_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace radial_bar_default_sample {
namespace {

class RadialBarDefaultState : public CircularSampleState {
 public:
  void initState() override {
    // The trailing m is literal text that gives the unit: John reads as "John : 10m".
    tooltip_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.ym"));
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildDefaultRadialBarChart(); }

 private:
  chart::CircularChart buildDefaultRadialBarChart() {
    chart::CircularChart c = circularSampleChart();
    // The key is asked for on each build and not kept in the state.
    c.key = newChartKey();
    c.title.text = isCardView() ? QString() : QStringLiteral("Shot put distance");
    c.series.push_back(getRadialBarDefaultSeries());
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries getRadialBarDefaultSeries() {
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "John", .y = 10, .pointColor = QColor::fromRgba(0xFFF8B195), .text = "100%"},
        {.x = "Almaida", .y = 11, .pointColor = QColor::fromRgba(0xFFF67280), .text = "100%"},
        {.x = "Don", .y = 12, .pointColor = QColor::fromRgba(0xFF3DCDAB), .text = "100%"},
        {.x = "Tom", .y = 13, .pointColor = QColor::fromRgba(0xFF01AEBE), .text = "100%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::RadialBar, points);
    // Four columns feed the series: the name serves as both x and label, and the text column is
    // the bar's radius. It is 100% in each row, so the bars differ in length and colour only.
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .pointRadius([](const ChartSampleData& d, int) { return sampleText(d); })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); });
    // The scale ends above the longest throw, so no bar closes its ring: 10 of 15 gives 240
    // degrees and 13 of 15 gives 312.
    s.maximumValue = 15;
    s.radius = QStringLiteral("90%");
    s.gap = QStringLiteral("10%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = 10;
    return s;
  }

  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace radial_bar_default_sample

std::unique_ptr<SampleViewState> RadialBarDefault::createState() {
  return std::make_unique<radial_bar_default_sample::RadialBarDefaultState>();
}
