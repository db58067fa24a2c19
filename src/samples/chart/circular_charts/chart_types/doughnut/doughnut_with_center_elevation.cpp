/*
 * Shows the progress of a task as a two-part doughnut with a raised disc in the middle and the
 * percentage written on it. The state keeps no data: each build makes the chart, its two
 * annotations and its series anew.
 */
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_center_elevation.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace doughnut_elevation_sample {
namespace {

// Other doughnut samples have a state of this name too; the enclosing namespaces keep them apart.
class DoughnutDefaultState : public CircularSampleState {
 protected:
  chart::ChartDescription buildChart() override { return buildElevationDoughnutChart(); }

 private:
  chart::CircularChart buildElevationDoughnutChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Progress of a task");
    c.title.textStyle.fontSize = 20;
    chart::CircularChartAnnotation raised = chart::raisedCircleAnnotation(QColor::fromRgba(0xFFE6E6E6), 10);
    raised.width = raised.height = QStringLiteral("100%");
    // The disc is added before the text, which belongs on top of it.
    c.annotations.push_back(raised);
    chart::TextStyle style;
    // fromRgba reads alpha from the top byte: 0x7F is 127 of 255, so this is black at about half
    // strength.
    style.color = QColor::fromRgba(0x7F000000);
    style.fontSize = 25;
    // Fixed text, not computed: it must follow the y of record A below.
    c.annotations.push_back(chart::textAnnotation(QStringLiteral("62%"), style));
    c.series.push_back(getElevationDoughnutSeries());
    return c;
  }

  chart::CircularSeries getElevationDoughnutSeries() {
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "A", .y = 62, .pointColor = QColor::fromRgba(0xFF00DCFC)},
        {.x = "B", .y = 38, .pointColor = QColor::fromRgba(0xFFE6E6E6)},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points);
    // The colour mapper gives each segment its record's pointColor; B has the same grey as the
    // disc, so it reads as the unfilled rest, 100 - 62 = 38.
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    s.animationDuration = 0;
    return s;
  }
};

}  // namespace
}  // namespace doughnut_elevation_sample

std::unique_ptr<SampleViewState> DoughnutElevation::createState() {
  return std::make_unique<doughnut_elevation_sample::DoughnutDefaultState>();
}
