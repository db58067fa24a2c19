/*
 * Describes a funnel of monthly spending by category, with a wrapping legend and a percent sign in
 * the tooltip format. initState prepares the tooltip once; each buildChart() copies it into a new
 * description, along with freshly made points and series.
 */
#include "samples/chart/funnel_charts/funnel_with_legend.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace funnel_legend_sample {
namespace {

class FunnelLegendState : public CircularSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y%"));
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override {
    auto c = triangularSampleChart<chart::FunnelChart>();
    c.title.text = isCardView() ? QString() : QStringLiteral("Monthly expenditure");
    // triangularSampleChart hides the legend, so it has to be switched on here.
    c.legend.visible = true;
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.tooltip = tooltipBehavior_;
    // The six values add up to 100, so each y can be read directly as a percentage.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Others", .y = 10, .text = "10%"},
        {.x = "Medical ", .y = 11, .text = "11%"},
        {.x = "Saving ", .y = 14, .text = "14%"},
        {.x = "Shopping", .y = 17, .text = "17%"},
        {.x = "Travel", .y = 21, .text = "21%"},
        {.x = "Food", .y = 27, .text = "27%"},
    });
    chart::FunnelSeries s;
    s.bind(points).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    // On a card the labels are left out along with the title.
    s.dataLabel.visible = !isCardView();
    c.series = std::move(s);
    return c;
  }

 private:
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace funnel_legend_sample

std::unique_ptr<SampleViewState> FunnelLegend::createState() {
  return std::make_unique<funnel_legend_sample::FunnelLegendState>();
}
