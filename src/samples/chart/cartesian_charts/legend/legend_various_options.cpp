/*
 * Draws four stacked areas over sixteen yearly rows, with the legend set up from the state's own
 * option fields. Starting the state resets these options and fills the rows; each chart build then
 * reads both. One row feeds all four series, each through its own column.
 */
#include "samples/chart/cartesian_charts/legend/legend_various_options.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace cartesian_legend_options_sample {
namespace {

class CartesianLegendOptionsState : public CartesianSampleState {
 public:
  // Options and rows are set before the base state starts, so they are there for whatever it
  // builds. The rows are appended, so the list must be empty at this point; dispose empties it.
  void initState() override {
    position_ = chart::LegendPosition::Auto;
    overflowMode_ = chart::LegendOverflow::Wrap;
    toggleVisibility_ = true;
    enableFloatingLegend_ = false;
    positionList_ = {QStringLiteral("auto"), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"),
                     QStringLiteral("top")};
    overflowModeList_ = {QStringLiteral("wrap"), QStringLiteral("scroll"), QStringLiteral("none")};
    // One row per year, one column per series. The columns go into y, yValue, secondSeriesYValue
    // and thirdSeriesYValue, in that order, and getStackedAreaSeries must name them in the same
    // order.
    const double rows[][4] = {
        {0.61, 0.03, 0.48, 0.23}, {0.81, 0.05, 0.53, 0.17}, {0.91, 0.06, 0.57, 0.17}, {1.0, 0.09, 0.61, 0.2},
        {1.19, 0.14, 0.63, 0.23}, {1.47, 0.2, 0.64, 0.36},  {1.74, 0.29, 0.66, 0.43}, {1.98, 0.46, 0.76, 0.52},
        {1.99, 0.64, 0.77, 0.72}, {1.7, 0.75, 0.55, 1.29},  {1.48, 1.06, 0.54, 1.38}, {1.38, 1.25, 0.57, 1.82},
        {1.66, 1.55, 0.61, 2.16}, {1.66, 1.55, 0.67, 2.51}, {1.67, 1.65, 0.67, 2.61}, {1.68, 1.75, 0.71, 2.71}};
    // Row i is dated 1 January of 2000 + i, so the sixteen rows run from 2000 to 2015; a change in
    // the number of rows needs the same change here.
    for (int i = 0; i < 16; ++i)
      chartData_.push_back({.x = localDateValue(2000 + i, 1, 1),
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2],
                            .thirdSeriesYValue = rows[i][3]});
    CartesianSampleState::initState();
  }

  void dispose() override {
    positionList_.clear();
    overflowModeList_.clear();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildCartesianLegendOptionsChart(); }

 private:
  chart::CartesianChart buildCartesianLegendOptionsChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0;
    c.tooltip = sampleTooltip();
    c.legend.visible = true;
    // Position, overflow mode and toggling are read from the fields at each build, so a changed
    // field shows only once the chart is built again.
    c.legend.position = position_;
    c.legend.overflowMode = overflowMode_;
    // The first byte is the alpha: 0x7F is 127 of 255, about half, so the plot shows through where
    // the legend covers it. The border's alpha of 128 is nearly the same.
    c.legend.backgroundColor = QColor::fromRgba(0x7F212121);
    c.legend.borderColor = QColor(255, 255, 255, 128);
    c.legend.borderWidth = 1;
    c.legend.toggleSeriesVisibility = toggleVisibility_;
    // Replaces the whole axis, so it must come before the other x axis settings, which would
    // otherwise be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.datePattern = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.majorGridLines.width = 0;
    // The placeholder takes the axis value, so 4 is labelled "4B".
    c.primaryYAxis.labelFormat = QStringLiteral("{value}B");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedAreaSeries();
    return c;
  }

  // The values are shares that the chart adds up, not running totals. For 2000 the four are 0.61,
  // 0.03, 0.48 and 0.23, so the stack's edges lie at 0.61, 0.64, 1.12 and 1.35.
  std::vector<chart::CartesianSeries> getStackedAreaSeries() {
    // The member pointer tells the series which column of a row to read, so the four differ only
    // in name and column.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedArea);
      s.name = name;
      s.animationDuration = 2500;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Apple"), &ChartSampleData::y),
            series(QStringLiteral("Orange"), &ChartSampleData::yValue),
            series(QStringLiteral("Pear"), &ChartSampleData::secondSeriesYValue),
            series(QStringLiteral("Others"), &ChartSampleData::thirdSeriesYValue)};
  }

  chart::LegendPosition position_ = chart::LegendPosition::Auto;
  chart::LegendOverflow overflowMode_ = chart::LegendOverflow::Wrap;
  bool toggleVisibility_ = true;
  bool enableFloatingLegend_ = false;  // the legend keeps its place; no offset is given
  QStringList positionList_, overflowModeList_;
  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace cartesian_legend_options_sample

std::unique_ptr<SampleViewState> CartesianLegendOptions::createState() {
  return std::make_unique<cartesian_legend_options_sample::CartesianLegendOptionsState>();
}
