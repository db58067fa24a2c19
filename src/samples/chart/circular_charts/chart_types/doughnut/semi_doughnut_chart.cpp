/*
 * Shows sales shares on a half ring that opens downwards. initState sets the two angles that bound
 * the ring, and the series reads them on each build. The chart's centre is moved down to suit the
 * half shape.
 */
#include "samples/chart/circular_charts/chart_types/doughnut/semi_doughnut_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace semi_doughnut_sample {
namespace {

class SemiDoughnutChartState : public CircularSampleState {
 public:
  void initState() override {
    // The ring runs from 270 through 360 to 90, which is 180 degrees over the top. Both angles are
    // 0 until this point, so they must be set before a chart is built.
    startAngle_ = 270;
    endAngle_ = 90;
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildSemiDoughnutChart(); }

 private:
  chart::CircularChart buildSemiDoughnutChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Sales by sales person");
    // Only the upper half is drawn, so a centre below the middle balances the empty space beneath
    // it.
    c.centerY = QStringLiteral("65%");
    c.series.push_back(getSemiDoughnutSeries());
    c.tooltip = sampleTooltip();
    return c;
  }

  chart::CircularSeries getSemiDoughnutSeries() {
    // The values add up to 100 and share 180 degrees, so David's 45 takes 81 of them.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "David", .y = 45, .text = "David 45%"},
        {.x = "Steve", .y = 15, .text = "Steve 15%"},
        {.x = "Jack", .y = 21, .text = "Jack 21%"},
        {.x = "Others", .y = 19, .text = "Others 19%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points, true);
    s.startAngle = startAngle_;
    s.endAngle = endAngle_;
    s.radius = QStringLiteral("100%");
    s.innerRadius = QStringLiteral("70%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    return s;
  }

  int startAngle_ = 0, endAngle_ = 0;
};

}  // namespace
}  // namespace semi_doughnut_sample

std::unique_ptr<SampleViewState> SemiDoughnutChart::createState() {
  return std::make_unique<semi_doughnut_sample::SemiDoughnutChartState>();
}
