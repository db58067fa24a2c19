/*
 * Lays three column series over each other, so that each country shows its values for 2014, 2010
 * and 2006 at one spot. initState() fills the rows and the tooltip, buildBackColumnChart() sets
 * the axes and placement, and getBackToBackColumn() makes the series from the shared rows;
 * dispose() empties them at the end.
 */
#include "samples/chart/cartesian_charts/chart_types/column/back_to_back_column.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_back_sample {
namespace {

class ColumnBackState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {
        {.x = "France", .y = 63621381, .yValue = 65027507, .secondSeriesYValue = 66316092},
        {.x = "United Kingdom", .y = 60846820, .yValue = 62766365, .secondSeriesYValue = 64613160},
        {.x = "Italy", .y = 58143979, .yValue = 59277417, .secondSeriesYValue = 60789140},
    };
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

  void dispose() override {
    CartesianSampleState::dispose();
    chartData_.clear();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildBackColumnChart(); }

 private:
  chart::CartesianChart buildBackColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // With side-by-side placement off, the columns share one position, which is what makes the
    // differing widths matter.
    c.enableSideBySideSeriesPlacement = false;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
    c.primaryYAxis.rangePadding = chart::RangePadding::Additional;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.majorGridLines.width = 0;
    c.series = getBackToBackColumn();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getBackToBackColumn() {
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value, double width) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = name;
      s.width = width;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    // Order and width belong together: the widest series comes first, so the narrower ones added
    // later leave its edges showing. Field names do not follow the years: for France, 2014 takes
    // 66316092 from secondSeriesYValue, 2010 takes 65027507 from yValue, and 2006 takes 63621381
    // from y.
    return {series(QStringLiteral("2014"), &ChartSampleData::secondSeriesYValue, 0.7),
            series(QStringLiteral("2010"), &ChartSampleData::yValue, 0.5),
            series(QStringLiteral("2006"), &ChartSampleData::y, 0.3)};
  }

  std::vector<ChartSampleData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_back_sample

std::unique_ptr<SampleViewState> ColumnBack::createState() {
  return std::make_unique<column_back_sample::ColumnBackState>();
}
