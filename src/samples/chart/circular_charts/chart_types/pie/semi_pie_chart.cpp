/*
 * Draws a pie over half a circle, with the angles and the tooltip kept in the state. initState
 * sets them before the base class sets itself up, and each build copies them into a new chart and
 * series.
 */
#include "samples/chart/circular_charts/chart_types/pie/semi_pie_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace semi_pie_sample {
namespace {

class SemiPieChartState : public CircularSampleState {
 public:
  void initState() override {
    // The sweep runs from 270 through 0 to 90, which is 180 degrees (90 + 360 - 270) over the top
    // half.
    startAngle_ = 270;
    endAngle_ = 90;
    // Only the percent sign is literal text: Algeria reads as "Algeria : 28%".
    tooltip_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y%"));
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildSemiPieChartChart(); }

 private:
  chart::CircularChart buildSemiPieChartChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Rural population of various countries");
    // The centre sits below the middle because the lower half of the circle stays empty.
    c.centerY = QStringLiteral("60%");
    c.series.push_back(getSemiPieChartSeries());
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries getSemiPieChartSeries() {
    // These are separate percentages for each country, not parts of one whole. They add up to 169,
    // so Cambodia's 77 takes about 82 of the 180 degrees.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Algeria", .y = 28},
        {.x = "Australia", .y = 14},
        {.x = "Bolivia", .y = 31},
        {.x = "Cambodia", .y = 77},
        {.x = "Canada", .y = 19},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); });
    s.startAngle = startAngle_;
    s.endAngle = endAngle_;
    s.radius = QStringLiteral("80%");
    s.dataLabel.visible = true;
    return s;
  }

  // Both are 0 only until initState sets the real angles.
  int startAngle_ = 0, endAngle_ = 0;
  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace semi_pie_sample

std::unique_ptr<SampleViewState> SemiPieChart::createState() {
  return std::make_unique<semi_pie_sample::SemiPieChartState>();
}
