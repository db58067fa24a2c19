/*
 * Draws five days as floating columns from a low to a high value, each with a track behind it. The
 * view's createState hands out the state class defined here; its initState prepares a tooltip, and
 * buildChart later puts axes, series and that tooltip together. The data is made afresh for each
 * build, while the tooltip is kept between builds.
 */
#include "samples/chart/cartesian_charts/chart_types/range_column/range_column_with_track.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace range_column_track_sample {
namespace {

class RangeColumnWithTrackState : public CartesianSampleState {
 public:
  void initState() override {
    // Filled before the base initState runs, so whatever the base sets up already finds the
    // tooltip.
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildRangeColumnwithTrack(); }

 private:
  chart::CartesianChart buildRangeColumnwithTrack() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value} PM");
    // The fixed range holds all the data, whose lows reach down to 2 and highs up to 8.
    c.primaryYAxis.minimum = 1;
    c.primaryYAxis.maximum = 10;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getRangeColumnSerieswithTrack());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getRangeColumnSerieswithTrack() {
    // y is the low end and yValue the high end, so Day 1 spans 3 to 5. The shared_ptr lets the
    // rows outlast this call.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Day 1", .y = 3, .yValue = 5},
        {.x = "Day 2", .y = 4, .yValue = 7},
        {.x = "Day 3", .y = 4, .yValue = 8},
        {.x = "Day 4", .y = 2, .yValue = 5},
        {.x = "Day 5", .y = 5, .yValue = 7},
    });
    chart::CartesianSeries s(chart::SeriesType::RangeColumn);
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .high([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); })
        .low([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.isTrackVisible = true;
    // QColor built from a plain RGB number ignores the alpha byte, so six digits give an opaque
    // colour.
    s.trackColor = QColor(0xC6C9CF);
    s.trackBorderWidth = 1;
    s.trackBorderColor = QColor(0xF5F5F5);
    s.trackPadding = 0;
    s.borderRadius = chart::CornerRadius::all(15);
    s.dataLabel.visible = !isCardView();
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace range_column_track_sample

std::unique_ptr<SampleViewState> RangeColumnWithTrack::createState() {
  return std::make_unique<range_column_track_sample::RangeColumnWithTrackState>();
}
