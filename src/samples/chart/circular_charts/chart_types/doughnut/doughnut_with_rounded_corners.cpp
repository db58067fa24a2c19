/*
 * Shows the stages of a development cycle as a ring of six equal segments with curved ends. The
 * state has no fields; each build creates the records, the series and the chart from scratch.
 */
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_rounded_corners.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/circular_sample_state.h"

namespace doughnut_rounded_sample {
namespace {

class DoughnutRoundedState : public CircularSampleState {
 protected:
  chart::ChartDescription buildChart() override { return buildRoundedDoughnutChart(); }

 private:
  chart::CircularChart buildRoundedDoughnutChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Software development cycle");
    // The data labels are not switched on here, so outside a card the legend is what names the
    // segments.
    c.legend.visible = !isCardView();
    c.series.push_back(getRoundedDoughnutSeries());
    return c;
  }

  chart::CircularSeries getRoundedDoughnutSeries() {
    // The values are weights, not percentages: they add up to 60, so each segment gets 10 / 60 of
    // the ring, or 60 degrees.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Planning", .y = 10},
        {.x = "Analysis", .y = 10},
        {.x = "Design", .y = 10},
        {.x = "Development", .y = 10},
        {.x = "Testing & Integration", .y = 10},
        {.x = "Maintainance", .y = 10},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points);
    s.innerRadius = QStringLiteral("60%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    s.animationDuration = 0;
    return s;
  }
};

}  // namespace
}  // namespace doughnut_rounded_sample

std::unique_ptr<SampleViewState> DoughnutRounded::createState() {
  return std::make_unique<doughnut_rounded_sample::DoughnutRoundedState>();
}
