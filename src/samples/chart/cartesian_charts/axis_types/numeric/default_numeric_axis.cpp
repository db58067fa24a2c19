/*
 * Builds a column chart that compares two series over the same five numeric x values. The state
 * fills its rows and tooltip once in initState(), and each buildChart() call makes a fresh chart
 * configuration from them. Both series read the same rows and differ in the field that supplies y.
 */
#include "samples/chart/cartesian_charts/axis_types/numeric/default_numeric_axis.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace numeric_default_sample {
namespace {

class NumericDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(std::nullopt, false, QStringLiteral("Score: point.y"));
    chartData_ = {
        {.xValue = 1, .yValue = 240, .secondSeriesYValue = 236},
        {.xValue = 2, .yValue = 250, .secondSeriesYValue = 242},
        {.xValue = 3, .yValue = 281, .secondSeriesYValue = 313},
        {.xValue = 4, .yValue = 358, .secondSeriesYValue = 359},
        {.xValue = 5, .yValue = 237, .secondSeriesYValue = 272},
    };
    // Rows and tooltip are set before the base class starts, so they are ready for whatever it
    // does with them.
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildChart_(); }

 private:
  chart::CartesianChart buildChart_() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.position = chart::LegendPosition::Top;
    // The range 0 to 6 leaves one unit free beside the points at 1 and 5; Hide then drops the
    // labels at the two ends.
    c.primaryXAxis.minimum = 0;
    c.primaryXAxis.maximum = 6;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Hide;
    c.primaryXAxis.majorTickLines.size = 0;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultNumericSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultNumericSeries() {
    // The member pointer picks the y field, so one helper serves both series. The accessor copies
    // y because it is used after column() has returned.
    const auto column = [this](const QString& name, QRgb color, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = name;
      s.color = QColor::fromRgba(color);
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    // The second field is listed first: at x = 3 Australia gets 313 and India 281.
    return {column(QStringLiteral("Australia"), 0xFFEDDD4C, &ChartSampleData::secondSeriesYValue),
            column(QStringLiteral("India"), 0xFF026DD5, &ChartSampleData::yValue)};
  }

  chart::TooltipBehavior tooltipBehavior_;
  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace numeric_default_sample

std::unique_ptr<SampleViewState> NumericDefault::createState() {
  return std::make_unique<numeric_default_sample::NumericDefaultState>();
}
