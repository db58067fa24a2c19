/*
 * Charts the marks of five subjects against a full scale of 100. initState makes the tooltip, and
 * buildChart combines it with the axes and one series that has its track switched on. The legend
 * shows only outside card view.
 */
#include "samples/chart/cartesian_charts/chart_types/column/column_with_track.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_track_sample {
namespace {

class ColumnTrackerState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.y marks in point.x"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTrackerColumnChart(); }

 private:
  chart::CartesianChart buildTrackerColumnChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.visible = !isCardView();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // Marks are read against a fixed 0 to 100 scale, so a 48 covers 48 percent of the axis height
    // and leaves 52 percent of it free.
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.majorGridLines.width = 0;
    c.series.push_back(getTracker());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getTracker() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Subject 1", .y = 71},
        {.x = "Subject 2", .y = 84},
        {.x = "Subject 3", .y = 48},
        {.x = "Subject 4", .y = 80},
        {.x = "Subject 5", .y = 76},
    });
    chart::CartesianSeries s(chart::SeriesType::Column);
    // The legend needs a name to show for this series when the sample is not a card.
    s.name = QStringLiteral("Marks");
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.width = 0.7;
    s.isTrackVisible = true;
    s.trackColor = QColor(0xC6C9CF);
    s.trackBorderColor = Qt::transparent;
    s.trackPadding = 0;
    s.borderRadius = chart::CornerRadius::all(15);
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    s.dataLabel.textStyle.color = QColor(Qt::white);
    s.dataLabel.textStyle.fontSize = 10;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_track_sample

// The caller owns the new state. Its tooltip keeps default settings until initState runs, so
// initState must come before buildChart.
std::unique_ptr<SampleViewState> ColumnTracker::createState() {
  return std::make_unique<column_track_sample::ColumnTrackerState>();
}
