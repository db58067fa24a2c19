/*
 * Shows the make-up of sea water as a doughnut of six labelled segments. The state creates its
 * tooltip once, in the constructor, and copies it into each chart that buildChart makes. The
 * records are created afresh with the series on each build, so the tooltip is the only thing kept
 * between builds.
 */
#include "samples/chart/circular_charts/chart_types/doughnut/default_doughnut_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace default_doughnut_sample {
namespace {

class DoughnutDefaultState : public CircularSampleState {
 public:
  DoughnutDefaultState() : tooltip_(sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y%"))) {}

 protected:
  chart::ChartDescription buildChart() override { return buildDefaultDoughnutChart(); }

 private:
  chart::CircularChart buildDefaultDoughnutChart() {
    chart::CircularChart c = circularSampleChart();
    // In a card the title is blank and the legend hidden, which leaves the room to the doughnut.
    c.title.text = isCardView() ? QString() : QStringLiteral("Composition of ocean water");
    c.legend.visible = !isCardView();
    c.series.push_back(getDefaultDoughnutSeries());
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries getDefaultDoughnutSeries() {
    // The values add up to 100, so each y is also its percentage; text repeats it by hand and must
    // be changed along with it.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Chlorine", .y = 55, .text = "55%"},
        {.x = "Sodium", .y = 31, .text = "31%"},
        {.x = "Magnesium", .y = 7.7, .text = "7.7%"},
        {.x = "Sulfur", .y = 3.7, .text = "3.7%"},
        {.x = "Calcium", .y = 1.2, .text = "1.2%"},
        {.x = "Others", .y = 1.4, .text = "1.4%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points, true);
    s.explode = true;
    s.dataLabel.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace default_doughnut_sample

std::unique_ptr<SampleViewState> DoughnutDefault::createState() {
  return std::make_unique<default_doughnut_sample::DoughnutDefaultState>();
}
