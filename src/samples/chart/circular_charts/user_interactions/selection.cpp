/*
 * Builds a pie of five countries with selectable slices, for the CircularSelection view.
 * buildChart replaces the selection settings, then has the chart and its series built, and the
 * series takes a copy of those settings. The points carry several numbers each, and the series is
 * bound to them by hand to choose which one is drawn.
 */
#include "samples/chart/circular_charts/user_interactions/selection.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace circular_selection_sample {
namespace {

class CircularSelectionState : public CircularSampleState {
 public:
  void initState() override {
    enableMultiSelect_ = false;
    toggleSelection_ = true;
    CircularSampleState::initState();
  }

 protected:
  // A new behaviour on every build: a rebuild clears the selection.
  chart::ChartDescription buildChart() override {
    // Must be done before the chart is built, because getCircularSelectionSeries reads the field.
    // A setting changed after that call would miss the chart being returned.
    selectionBehavior_ = chart::SelectionBehavior();
    selectionBehavior_.enable = true;
    selectionBehavior_.toggleSelection = toggleSelection_;
    return buildCircularSelectionChart();
  }

 private:
  chart::CircularChart buildCircularSelectionChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Age distribution by country");
    c.series.push_back(getCircularSelectionSeries());
    return c;
  }

  chart::CircularSeries getCircularSelectionSeries() {
    // Only secondSeriesYValue sizes the slices, and the texts repeat it: CHN is drawn as 54, as
    // its text says, and not as its y of 17. Change the number and the text together. The total is
    // 315, so CHN takes about 17% of the pie.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "CHN", .y = 17, .secondSeriesYValue = 54, .thirdSeriesYValue = 9, .text = "CHN : 54M"},
        {.x = "USA", .y = 19, .secondSeriesYValue = 67, .thirdSeriesYValue = 14, .text = "USA : 67M"},
        {.x = "IDN", .y = 29, .secondSeriesYValue = 65, .thirdSeriesYValue = 6, .text = "IDN : 65M"},
        {.x = "JAP", .y = 13, .secondSeriesYValue = 61, .thirdSeriesYValue = 26, .text = "JAP : 61M"},
        {.x = "BRZ", .y = 24, .secondSeriesYValue = 68, .thirdSeriesYValue = 8, .text = "BRZ : 68M"},
    });
    // Created without points, because the value to draw is not y; the bind call below supplies
    // both the points and the way to read them.
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie);
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.secondSeriesYValue); })
        .label([](const ChartSampleData& d, int) { return sampleText(d); });
    s.startAngle = 30;
    s.endAngle = 30;
    s.radius = QStringLiteral("70%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.selectionBehavior = selectionBehavior_;
    return s;
  }

  chart::SelectionBehavior selectionBehavior_;
  bool enableMultiSelect_ = false;
  bool toggleSelection_ = true;
};

}  // namespace
}  // namespace circular_selection_sample

std::unique_ptr<SampleViewState> CircularSelection::createState() {
  return std::make_unique<circular_selection_sample::CircularSelectionState>();
}
