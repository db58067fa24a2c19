/*
 * Shows three age groups for five countries as columns, with the way of selecting them taken from
 * a few fields. On each build the toggle setting goes into a new selection object that the series
 * use, while the selection type and the multiple selection flag are set on the chart itself. A
 * change to one of these fields therefore takes effect with the next build.
 */
#include "samples/chart/cartesian_charts/user_interactions/selection/selection_modes.h"

#include <chart/interaction/selection_behavior.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace selection_modes_sample {
namespace {

class DefaultSelectionState : public CartesianSampleState {
 public:
  // Sets the options again although the members have initial values, so a state that is
  // initialised once more returns to selecting single points.
  void initState() override {
    mode_ = chart::SelectionType::Point;
    enableMultiSelect_ = false;
    toggleSelection_ = true;
    // Each row is a country and its three numbers are shares that add up to about 100: the first
    // has 17, 54 and 9 for the three age groups.
    chartData_ = std::make_shared<std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "CHN", .y = 17, .secondSeriesYValue = 54, .thirdSeriesYValue = 9},
        {.x = "USA", .y = 19, .secondSeriesYValue = 67, .thirdSeriesYValue = 14},
        {.x = "IDN", .y = 29, .secondSeriesYValue = 65, .thirdSeriesYValue = 6},
        {.x = "JAP", .y = 13, .secondSeriesYValue = 61, .thirdSeriesYValue = 26},
        {.x = "BRZ", .y = 24, .secondSeriesYValue = 68, .thirdSeriesYValue = 8},
    });
    CartesianSampleState::initState();
  }
  void dispose() override {
    // The vector is emptied, not released, so series that still share it find no rows.
    chartData_->clear();
    CartesianSampleState::dispose();
  }

 protected:
  // A new selection object each build: the chart view keeps the selection, not the object.
  chart::CartesianChart buildChart() override {
    // Has to be complete before the chart is built below, since the series take the object from
    // this member.
    selectionBehavior_ = chart::SelectionBehavior();
    selectionBehavior_.enable = true;
    selectionBehavior_.toggleSelection = toggleSelection_;
    return buildDefaultSelectionChart();
  }

 private:
  chart::CartesianChart buildDefaultSelectionChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Assigning a new axis discards earlier settings, so the two lines after it must stay below.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultSelectionSeries();
    // These options belong to the chart and apply to all three series together, unlike the
    // selection object, which is given to each series.
    c.selectionType = mode_;
    c.enableMultiSelection = enableMultiSelect_;
    c.selectionGesture = chart::ActivationMode::SingleTap;
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultSelectionSeries() const {
    using Field = std::optional<Number> ChartSampleData::*;
    // Names and members are paired so that one loop makes the series in this order, youngest group
    // first.
    const std::pair<const char*, Field> series[] = {{"Age 0-14", &ChartSampleData::y},
                                                    {"Age 15-64", &ChartSampleData::secondSeriesYValue},
                                                    {"Age 65 & Above", &ChartSampleData::thirdSeriesYValue}};
    std::vector<chart::CartesianSeries> list;
    for (const auto& [name, field] : series) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = QString::fromLatin1(name);
      // The x function is the same for all three series, which puts their columns in the same five
      // categories. The y function differs just in the member it reads.
      s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([field = field](const ChartSampleData& d, int) { return sampleNumber(d.*field); });
      s.selectionBehavior = selectionBehavior_;
      list.push_back(std::move(s));
    }
    return list;
  }

  chart::SelectionType mode_ = chart::SelectionType::Point;
  bool enableMultiSelect_ = false;
  bool toggleSelection_ = true;
  // Made anew by buildChart(), so a setting written to it elsewhere would be lost at the next
  // build.
  chart::SelectionBehavior selectionBehavior_;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
};

}  // namespace
}  // namespace selection_modes_sample

std::unique_ptr<SampleViewState> DefaultSelection::createState() {
  return std::make_unique<selection_modes_sample::DefaultSelectionState>();
}
