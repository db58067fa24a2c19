/*
 * Builds a pie of seven countries whose slices can be selected, for the DynamicCircularSelection
 * view. The selection settings are made once in initState, and every buildChart call hands the
 * same field to a newly made series. A build therefore never resets that field.
 */
#include "samples/chart/circular_charts/user_interactions/dynamic_selection.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/circular_sample_state.h"

namespace dynamic_selection_sample {
namespace {

class CircularSelectionState : public CircularSampleState {
 public:
  void initState() override {
    selectionBehavior_.enable = true;
    selectionBehavior_.toggleSelection = true;
    for (int i = 0; i <= 6; ++i) pointIndexList_ << QString::number(i);
    CircularSampleState::initState();
  }
  void dispose() override {
    pointIndexList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Various countries population density and area");
    c.onSelectionChanged = [](const chart::SelectionArgs&) {};
    // These are raw quantities, not shares. They add up to 2677577, so Belgium's 551500 takes
    // about 20.6% of the pie.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Argentina", .y = 505370},
        {.x = "Belgium", .y = 551500},
        {.x = "Cuba", .y = 312685},
        {.x = "Dominican Republic", .y = 350000},
        {.x = "Egypt", .y = 301000},
        {.x = "Kazakhstan", .y = 300000},
        {.x = "Somalia", .y = 357022},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    s.startAngle = 100;
    s.endAngle = 100;
    s.radius = QStringLiteral("70%");
    // Selection is set on the series, not on the chart, so a second series would need its own
    // assignment.
    s.selectionBehavior = selectionBehavior_;
    // The series is moved into the chart here, so any further setting of s belongs above this
    // line.
    c.series.push_back(std::move(s));
    return c;
  }

 private:
  chart::SelectionBehavior selectionBehavior_;
  QStringList pointIndexList_;
};

}  // namespace
}  // namespace dynamic_selection_sample

std::unique_ptr<SampleViewState> DynamicCircularSelection::createState() {
  return std::make_unique<dynamic_selection_sample::CircularSelectionState>();
}
