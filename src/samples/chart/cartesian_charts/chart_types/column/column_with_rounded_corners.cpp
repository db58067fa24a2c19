/*
 * Builds a chart of city areas as rounded columns with the value axis hidden. initState prepares
 * the tooltip; buildChart then sets up the axes, adds the single series and attaches that tooltip.
 * The values are shown by data labels instead of axis marks.
 */
#include "samples/chart/cartesian_charts/chart_types/column/column_with_rounded_corners.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_rounded_sample {
namespace {

class ColumnRoundedState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.x : point.y sq.km"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildRoundedColumnChart(); }

 private:
  chart::CartesianChart buildRoundedColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Assigning a new axis replaces the whole object, so the settings below must come after it or
    // they would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.axisLine.width = 0;
    c.primaryXAxis.majorTickLines.width = 0;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.labelPosition = chart::LabelPosition::Inside;
    // Inside placement puts the labels in the plot area, where white has to stand out against the
    // columns.
    c.primaryXAxis.labelStyle.color = QColor(Qt::white);
    // Hiding the axis leaves its range in force: with a maximum of 9000 the tallest column, 8683,
    // stops 317 short of the top.
    c.primaryYAxis.visible = false;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 9000;
    c.series.push_back(getRoundedColumnSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getRoundedColumnSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "New York", .y = 8683},
        {.x = "Tokyo", .y = 6993},
        {.x = "Chicago", .y = 5498},
        {.x = "Atlanta", .y = 5083},
        {.x = "Boston", .y = 4497},
    });
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.width = 0.9;
    s.borderRadius = chart::CornerRadius::all(10);
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_rounded_sample

std::unique_ptr<SampleViewState> ColumnRounded::createState() {
  return std::make_unique<column_rounded_sample::ColumnRoundedState>();
}
