/*
 * Compares two years of percentages as paired columns, although the two series name different
 * countries. The axis arranges points by index, so records at the same position in the two vectors
 * share a slot. initState fills both vectors, buildChart turns them into series through one
 * helper, and dispose empties them before the base is torn down.
 */
#include "samples/chart/cartesian_charts/axis_types/category/indexed_category_axis.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace category_indexed_sample {
namespace {

class CategoryIndexedState : public CartesianSampleState {
 public:
  void initState() override {
    arrangeByIndex_ = true;
    chartData_ = {{.x = "Myanmar", .yValue = 7.3}, {.x = "India", .yValue = 7.9}, {.x = "Bangladesh", .yValue = 6.8}};
    chartData1_ = {
        {.x = "Poland", .yValue = 2.7}, {.x = "Australia", .yValue = 2.5}, {.x = "Singapore", .yValue = 2.0}};
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    chartData1_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildIndexedCategoryAxisChart(); }

 private:
  chart::CartesianChart buildIndexedCategoryAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.position = chart::LegendPosition::Auto;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    // Slot 0 holds Myanmar at 7.3 beside Poland at 2.7; arranged by name, the six countries would
    // need six slots. An empty optional counts as true.
    c.primaryXAxis.arrangeByIndex = arrangeByIndex_.value_or(true);
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.interval = 2;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.tooltip = sampleTooltip();
    // Assigns the whole list, so anything already in c.series is replaced rather than added to.
    c.series = getIndexedCategoryAxisSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getIndexedCategoryAxisSeries() {
    // Takes the records as a parameter, so both series get the same mappers and differ only in
    // name and data.
    const auto column = [](const QString& name, const std::vector<ChartSampleData>& data) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = name;
      s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
        return sampleNumber(d.yValue);
      });
      return s;
    };
    return {column(QStringLiteral("2015"), chartData_), column(QStringLiteral("2016"), chartData1_)};
  }

  std::optional<bool> arrangeByIndex_;
  std::vector<ChartSampleData> chartData_, chartData1_;
};

}  // namespace
}  // namespace category_indexed_sample

std::unique_ptr<SampleViewState> CategoryIndexed::createState() {
  return std::make_unique<category_indexed_sample::CategoryIndexedState>();
}
