/*
 * Builds a pie whose slices have different radii and whose tooltip has its own duration, for the
 * PieTooltipPosition view. buildChart does all the work: it adjusts a copy of the shared tooltip
 * settings, then binds each point's value, radius and label separately. The duration comes from a
 * field set in initState, so a new value takes effect at the next build.
 */
#include "samples/chart/circular_charts/user_interactions/tooltip.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_tooltip_position_sample {
namespace {

class PieTooltipPositionState : public CircularSampleState {
 public:
  void initState() override {
    tooltipPosition_ = QStringLiteral("auto");
    duration_ = 2.0;
    positionList_ = {QStringLiteral("auto"), QStringLiteral("pointer")};
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Various countries population density and area");
    c.legend.visible = !isCardView();
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    chart::TooltipBehavior tooltip = sampleTooltip();
    // The multiplication comes before the cast, so fractions survive: 2.0 gives 2000 and 2.5 would
    // give 2500, where casting first would give 2000.
    tooltip.duration = int(duration_ * 1000);
    c.tooltip = tooltip;
    // Here text holds a slice's radius, not words to show. The radii grow in list order from 45%
    // to 95.6% whatever the value: Belgium has the largest y but the second smallest radius.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Argentina", .y = 505370, .text = "45%"},
        {.x = "Belgium", .y = 551500, .text = "53.7%"},
        {.x = "Cuba", .y = 312685, .text = "59.6%"},
        {.x = "Dominican Republic", .y = 350000, .text = "72.5%"},
        {.x = "Egypt", .y = 301000, .text = "85.8%"},
        {.x = "Kazakhstan", .y = 300000, .text = "90.5%"},
        {.x = "Somalia", .y = 357022, .text = "95.6%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie);
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .pointRadius([](const ChartSampleData& d, int) { return sampleText(d); })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); });
    s.startAngle = 100;
    s.endAngle = 100;
    s.radius = QStringLiteral("80%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    c.series.push_back(std::move(s));
    return c;
  }

 private:
  QString tooltipPosition_;
  double duration_ = 0;
  QStringList positionList_;
};

}  // namespace
}  // namespace pie_tooltip_position_sample

std::unique_ptr<SampleViewState> PieTooltipPosition::createState() {
  return std::make_unique<pie_tooltip_position_sample::PieTooltipPositionState>();
}
