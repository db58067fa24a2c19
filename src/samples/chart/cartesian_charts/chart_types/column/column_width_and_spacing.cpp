/*
 * Builds a chart with three column series over the same five countries. initState fills the rows
 * and the tooltip, and buildChart relies on both when it assembles the axes, series and tooltip.
 * The series share one row list and differ only in name, colour and the field they read.
 */
#include "samples/chart/cartesian_charts/chart_types/column/column_width_and_spacing.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_spacing_sample {
namespace {

class ColumnSpacingState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    chartData_ = {
        {.x = "Norway", .y = 16, .secondSeriesYValue = 8, .thirdSeriesYValue = 13},
        {.x = "USA", .y = 8, .secondSeriesYValue = 10, .thirdSeriesYValue = 7},
        {.x = "Germany", .y = 12, .secondSeriesYValue = 10, .thirdSeriesYValue = 5},
        {.x = "Canada", .y = 4, .secondSeriesYValue = 8, .thirdSeriesYValue = 14},
        {.x = "Netherlands", .y = 8, .secondSeriesYValue = 5, .thirdSeriesYValue = 4},
    };
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildSpacingColumnChart(); }

 private:
  chart::CartesianChart buildSpacingColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.visible = !isCardView();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // The fixed range holds the tallest value, 16, and steps of 4 put marks at 0, 4, 8, 12, 16 and
    // 20.
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 20;
    c.primaryYAxis.interval = 4;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultColumn();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultColumn() {
    // The member pointer picks the field a series plots, so the row 16, 8, 13 gives 16 to Gold, 8
    // to Silver and 13 to Bronze.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value, QRgb color) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = name;
      s.color = QColor(color);
      s.width = 0.8;
      s.spacing = 0.2;
      // The y reader captures the member pointer by value because the parameter is gone once this
      // helper returns.
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Gold"), &ChartSampleData::y, 0xFBC137),
            series(QStringLiteral("Silver"), &ChartSampleData::secondSeriesYValue, 0xB1B7BC),
            series(QStringLiteral("Bronze"), &ChartSampleData::thirdSeriesYValue, 0x8C5C45)};
  }

  std::vector<ChartSampleData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_spacing_sample

std::unique_ptr<SampleViewState> ColumnSpacing::createState() {
  return std::make_unique<column_spacing_sample::ColumnSpacingState>();
}
