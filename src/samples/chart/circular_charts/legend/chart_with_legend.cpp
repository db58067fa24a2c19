/*
 * Builds a doughnut chart of electricity sources with a visible legend and supplies it as the
 * state of the LegendDefault view. initState sets the legend's position and overflow mode, and
 * each buildChart call assembles a new chart description from those two fields. The chart-wide
 * settings are made in one method and the series with its points in another, so the legend can be
 * changed without touching the data.
 */
#include "samples/chart/circular_charts/legend/chart_with_legend.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace legend_default_sample {
namespace {

class LegendDefaultState : public CircularSampleState {
 public:
  void initState() override {
    position_ = chart::LegendPosition::Auto;
    overflowMode_ = chart::LegendOverflow::Wrap;
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildLegendDefaultChart(); }

 private:
  chart::CircularChart buildLegendDefaultChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Electricity sectors");
    c.legend.visible = true;
    c.legend.position = position_;
    c.legend.overflowMode = overflowMode_;
    c.series.push_back(getLegendDefaultSeries());
    c.tooltip = sampleTooltip();
    return c;
  }

  chart::CircularSeries getLegendDefaultSeries() {
    // The values add up to 99.9, so a share of the ring differs slightly from the number given:
    // Coal's 56.2 is about 56.26% of the total.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Coal", .y = 56.2},
        {.x = "Large Hydro", .y = 12.7},
        {.x = "Small Hydro", .y = 1.3},
        {.x = "Wind Power", .y = 10},
        {.x = "Solar Power", .y = 8},
        {.x = "Biomass", .y = 2.6},
        {.x = "Nuclear", .y = 1.9},
        {.x = "Gas", .y = 7},
        {.x = "Diesel", .y = 0.2},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points);
    s.startAngle = 90;
    s.endAngle = 90;
    s.radius = QStringLiteral("80%");
    s.innerRadius = QStringLiteral("50%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    return s;
  }

  chart::LegendPosition position_ = chart::LegendPosition::Auto;
  chart::LegendOverflow overflowMode_ = chart::LegendOverflow::Wrap;
};

}  // namespace
}  // namespace legend_default_sample

std::unique_ptr<SampleViewState> LegendDefault::createState() {
  return std::make_unique<legend_default_sample::LegendDefaultState>();
}
