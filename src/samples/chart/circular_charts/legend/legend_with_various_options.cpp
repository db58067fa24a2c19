/*
 * Builds a pie whose legend takes its position, overflow mode and toggling from fields of the
 * state. initState gives those fields their starting values, and buildLegendOptionsChart copies
 * them into a new chart description on each build. A changed field therefore reaches the chart
 * only when it is next built. The series is made separately and depends on none of these options.
 */
#include "samples/chart/circular_charts/legend/legend_with_various_options.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace legend_options_sample {
namespace {

class LegendOptionsState : public CircularSampleState {
 public:
  void initState() override {
    // The options are assigned before the base initState is called, so they already hold their
    // values while the base sets itself up.
    overflowMode_ = chart::LegendOverflow::Wrap;
    position_ = chart::LegendPosition::Auto;
    toggleVisibility_ = true;
    enableFloatingLegend_ = false;
    positionList_ = {QStringLiteral("auto"), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"),
                     QStringLiteral("top")};
    overflowModeList_ = {QStringLiteral("wrap"), QStringLiteral("scroll"), QStringLiteral("none")};
    CircularSampleState::initState();
  }
  // Runs in the opposite order to initState: this class lets go of its own data first and the base
  // is disposed of last.
  void dispose() override {
    positionList_.clear();
    overflowModeList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildLegendOptionsChart(); }

 private:
  // No floating offset: the legend keeps its own area beside the plot.
  chart::CircularChart buildLegendOptionsChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Various countries population density and area");
    c.legend.visible = true;
    c.legend.position = position_;
    c.legend.overflowMode = overflowMode_;
    c.legend.toggleSeriesVisibility = toggleVisibility_;
    c.series.push_back(getLegendOptionsSeries());
    c.tooltip = sampleTooltip();
    return c;
  }

  chart::CircularSeries getLegendOptionsSeries() {
    // The values add up to 95, not 100, so they are not percentages of the pie: a slice of 21
    // takes 21/95, about 22%.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Tution Fees", .y = 21},
        {.x = "Entertainment", .y = 21},
        {.x = "Private Gifts", .y = 8},
        {.x = "Local Revenue", .y = 21},
        {.x = "Federal Revenue", .y = 16},
        {.x = "Others", .y = 8},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    s.startAngle = 90;
    s.endAngle = 90;
    s.dataLabel.visible = true;
    return s;
  }

  chart::LegendOverflow overflowMode_ = chart::LegendOverflow::Wrap;
  chart::LegendPosition position_ = chart::LegendPosition::Auto;
  bool toggleVisibility_ = true;
  bool enableFloatingLegend_ = false;
  QStringList positionList_, overflowModeList_;
};

}  // namespace
}  // namespace legend_options_sample

std::unique_ptr<SampleViewState> LegendOptions::createState() {
  return std::make_unique<legend_options_sample::LegendOptionsState>();
}
