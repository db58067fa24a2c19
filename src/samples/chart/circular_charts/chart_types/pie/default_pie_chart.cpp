/*
 * Shows sales shares as a pie with one slice pulled out. The state has no fields, so each build
 * makes the records, the series and the chart anew.
 */
#include "samples/chart/circular_charts/chart_types/pie/default_pie_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/circular_sample_state.h"

namespace default_pie_sample {
namespace {

class PieDefaultState : public CircularSampleState {
 protected:
  chart::ChartDescription buildChart() override { return buildDefaultPieChart(); }

 private:
  chart::CircularChart buildDefaultPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Sales by sales person");
    c.legend.visible = !isCardView();
    c.series.push_back(getDefaultPieSeries());
    return c;
  }

  chart::CircularSeries getDefaultPieSeries() {
    // The values add up to 100; each text repeats its name and value by hand, with a line break
    // between them, and must be kept in step.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "David", .y = 13, .text = "David \n 13%"},
        {.x = "Steve", .y = 24, .text = "Steve \n 24%"},
        {.x = "Jack", .y = 25, .text = "Jack \n 25%"},
        {.x = "Others", .y = 38, .text = "Others \n 38%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points, true);
    s.explode = true;
    // The index counts from 0, so this is David, the first record.
    s.explodeIndex = 0;
    s.explodeOffset = QStringLiteral("10%");
    // Equal angles stand for a full turn that begins at 90, not for an empty pie.
    s.startAngle = 90;
    s.endAngle = 90;
    s.dataLabel.visible = true;
    return s;
  }
};

}  // namespace
}  // namespace default_pie_sample

std::unique_ptr<SampleViewState> PieDefault::createState() {
  return std::make_unique<default_pie_sample::PieDefaultState>();
}
