/*
 * Shows one column per age group on a category axis, with colours taken from the records
 * themselves. initState loads the five records and then lets the base class initialise; buildChart
 * configures the axes, adds the single column series and attaches the tooltip. The series reads
 * label, height and colour through three mappers over the same record, so a group is changed in
 * one place.
 */
#include "samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_position.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace tooltip_position_sample {
namespace {

// An age group's share and the colour of its column.
struct ChartData {
  QString x;
  double y;
  QColor pointColor;
};

class TooltipPositionState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipPositionList = {QStringLiteral("auto"), QStringLiteral("pointer")};
    // Next to the tapped point: the library's placement.
    tooltipPosition = QStringLiteral("auto");
    // The hex colours carry no alpha; QColor's constructor from a single RGB value makes them
    // opaque.
    chartData = {{QStringLiteral("<5"), 5.55, QColor(0x355C7D)},
                 {QStringLiteral("5-15"), 11.61, QColor(0xC06C84)},
                 {QStringLiteral("15-24"), 12.87, QColor(0xF67280)},
                 {QStringLiteral("25-64"), 69.59, QColor(0xF8B195)},
                 {QStringLiteral(">65"), 28.92, QColor(0x74B49B)}};
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData.clear();
    tooltipPositionList.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildCartesianChart(); }

 private:
  chart::CartesianChart buildCartesianChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Labels such as "<5" are text, so the whole axis object is replaced by a category axis.
    // Settings for the x axis have to follow this line, because those made earlier are lost with
    // the old object.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}M");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getCartesianSeries());
    c.tooltip = sampleTooltip(std::nullopt, false);
    return c;
  }

  chart::CartesianSeries getCartesianSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("Japan - 2010");
    s.bind(chartData)
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; })
        .color([](const ChartData& d, int) { return d.pointColor; });
    return s;
  }

  QStringList tooltipPositionList;
  QString tooltipPosition;
  std::vector<ChartData> chartData;
};

}  // namespace
}  // namespace tooltip_position_sample

std::unique_ptr<SampleViewState> CartesianTooltipPosition::createState() {
  return std::make_unique<tooltip_position_sample::TooltipPositionState>();
}
