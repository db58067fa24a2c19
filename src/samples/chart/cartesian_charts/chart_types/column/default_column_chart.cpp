/*
 * Builds a plain column chart of percentages for six countries. initState creates the tooltip
 * before buildChart passes it on to the chart, and getDefaultColumnSeries supplies the rows,
 * accessors and labels. No value range is set here, so the scale is left to the library.
 */
#include "samples/chart/cartesian_charts/chart_types/column/default_column_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_default_sample {
namespace {

class ColumnDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.x : point.y%"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultColumnChart(); }

 private:
  chart::CartesianChart buildDefaultColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // The values are already percentages, so 0.541 stands for 0.541 percent and needs no
    // multiplying by 100.
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultColumnSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getDefaultColumnSeries() {
    // Shared ownership keeps the rows from ending with this function while a holder remains.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "China", .y = 0.541},
        {.x = "Brazil", .y = 0.818},
        {.x = "Bolivia", .y = 1.51},
        {.x = "Mexico", .y = 1.302},
        {.x = "Egypt", .y = 2.017},
        {.x = "Mongolia", .y = 1.683},
    });
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.width = 0.7;
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = 10;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_default_sample

// Gives the caller sole ownership of a new state on every call.
std::unique_ptr<SampleViewState> ColumnDefault::createState() {
  return std::make_unique<column_default_sample::ColumnDefaultState>();
}
