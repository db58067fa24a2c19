/*
 * Draws two measures of the same months in one chart, each against its own vertical axis. Both
 * series read one list: the columns take the first value of a record and the line the second. The
 * line finds its axis by name, while the columns stay on the primary one. The series are given
 * different animation lengths, so the columns finish before the line.
 */
#include "samples/chart/cartesian_charts/series_features/animation/series_animation.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace animation_default_sample {
namespace {

class AnimationDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    // Each record carries both measures, so the two series have the same months in the same order.
    // The second values are in the thousands and would leave the columns hardly visible on a
    // shared scale.
    chartData_ = {
        {.x = "Jan", .y = 45, .secondSeriesYValue = 1000},   {.x = "Feb", .y = 100, .secondSeriesYValue = 3000},
        {.x = "March", .y = 25, .secondSeriesYValue = 1000}, {.x = "April", .y = 100, .secondSeriesYValue = 7000},
        {.x = "May", .y = 85, .secondSeriesYValue = 5000},   {.x = "June", .y = 140, .secondSeriesYValue = 7000}};
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultAnimationChart(); }

 private:
  chart::CartesianChart buildDefaultAnimationChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = sampleTooltip();
    // The months are texts, so the axis is replaced by a category one. This comes first, as the
    // assignment would wipe settings made earlier.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    // Fixed, and so to be checked when the data changes: the tallest column is 140.
    c.primaryYAxis.maximum = 150;
    c.primaryYAxis.interval = 50;
    c.primaryYAxis.majorGridLines.width = 0;
    chart::Axis transactions;
    // This name is the link to the line series, whose yAxisName must hold the same text.
    transactions.name = QStringLiteral("yAxis1");
    transactions.opposedPosition = true;
    transactions.minimum = 0;
    // Equal to the largest second value, so the line's points for April and June lie on the upper
    // edge.
    transactions.maximum = 7000;
    transactions.interval = 1000;
    transactions.notation = chart::NumberNotation::CompactShort;
    // Both vertical axes hide their grid: the left one steps three times and this one seven, so
    // their lines would not coincide.
    transactions.majorGridLines.width = 0;
    c.axes.push_back(transactions);
    c.series = getDefaultAnimationSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultAnimationSeries() {
    chart::CartesianSeries units(chart::SeriesType::Column);
    units.name = QStringLiteral("Unit Sold");
    units.animationDuration = 2000;
    units.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    chart::CartesianSeries total(chart::SeriesType::Line);
    total.name = QStringLiteral("Total Transaction");
    total.yAxisName = QStringLiteral("yAxis1");
    total.marker.visible = true;
    total.animationDuration = 4500;
    total.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.secondSeriesYValue); });
    // Columns come first in the list and the line second.
    return {units, total};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace animation_default_sample

std::unique_ptr<SampleViewState> AnimationDefault::createState() {
  return std::make_unique<animation_default_sample::AnimationDefaultState>();
}
