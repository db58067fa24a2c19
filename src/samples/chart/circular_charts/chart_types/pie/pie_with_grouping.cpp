/*
 * Shows the sources of electricity as a pie that gathers its small slices into one. initState
 * creates the tooltip before the base class starts, and each build copies it into a new chart. The
 * grouping itself is left to the series: the records bound to it are still the nine separate ones.
 */
#include "samples/chart/circular_charts/chart_types/pie/pie_with_grouping.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_grouping_sample {
namespace {

class PieGroupingState : public CircularSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildGroupingPieChart(); }

 private:
  chart::CircularChart buildGroupingPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Electricity sectors");
    c.series.push_back(getGroupingPieSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CircularSeries getGroupingPieSeries() {
    const QColor grey = QColor::fromRgba(0xFFC6C9CF);
    // The values add up to 100. Only the last four records set a colour, the shared grey; for the
    // others the colour mapper passes on the field's default.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Coal", .y = 56.2},
        {.x = "Large\nHydro", .y = 12.7},
        {.x = "Small\nHydro", .y = 1.3},
        {.x = "Wind\nPower", .y = 10},
        {.x = "Solar\nPower", .y = 8},
        {.x = "Biomass", .y = 2.6, .pointColor = grey},
        {.x = "Nuclear", .y = 1.9, .pointColor = grey},
        {.x = "Gas", .y = 7, .pointColor = grey},
        {.x = "Diesel", .y = 0.3, .pointColor = grey},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); });
    s.groupTo = 7;
    s.radius = QStringLiteral("90%");
    // Start and end are equal on purpose: the pie makes a full turn from 90.
    s.startAngle = 90;
    s.endAngle = 90;
    s.dataLabel.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace pie_grouping_sample

// The caller owns the new state; its class stays private to this source.
std::unique_ptr<SampleViewState> PieGrouping::createState() {
  return std::make_unique<pie_grouping_sample::PieGroupingState>();
}
