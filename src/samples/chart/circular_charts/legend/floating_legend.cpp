/*
 * Builds a pie of expenses with its slices pulled apart and a word laid over it, for the
 * CircularFloatingLegend view. buildCircularChart sets the title, legend, annotation and tooltip
 * and takes the one series from getStackedAreaSeries. In a card the title is empty and the legend
 * hidden, while the word and the pie stay the same.
 */
#include "samples/chart/circular_charts/legend/floating_legend.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace floating_legend_sample {
namespace {

class CircularFloatingLegendState : public CircularSampleState {
 public:
  void initState() override {
    placementList_ = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top"), QStringLiteral("bottom"),
                      QStringLiteral("center")};
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildCircularChart(); }

 private:
  chart::CircularChart buildCircularChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Expenses");
    c.legend.visible = !isCardView();
    chart::TextStyle style;
    style.fontSize = 14;
    style.fontWeight = QFont::Bold;
    chart::CircularChartAnnotation word = chart::textAnnotation(QStringLiteral("Floating"), style);
    // The size is a string holding a plain number, whereas the series below gives its radius and
    // explode offset as percentages.
    word.width = word.height = QStringLiteral("80");
    c.annotations.push_back(word);
    c.series.push_back(getStackedAreaSeries());
    c.tooltip = sampleTooltip();
    return c;
  }

  // Returns a pie series in spite of its name.
  chart::CircularSeries getStackedAreaSeries() {
    // One value dominates: Other Personal is 78.4 of a total of 99.9, about 78%, which leaves 21.5
    // for the other five slices together.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Medical Care", .y = 8.49},
        {.x = "Housing", .y = 2.4},
        {.x = "Transportation", .y = 4.44},
        {.x = "Education", .y = 3.11},
        {.x = "Electronics", .y = 3.06},
        {.x = "Other Personal", .y = 78.4},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    s.explode = true;
    s.explodeAll = true;
    s.explodeOffset = QStringLiteral("3%");
    s.startAngle = 120;
    s.endAngle = 120;
    s.radius = QStringLiteral("80%");
    s.animationDuration = 2500;
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    return s;
  }

  QStringList placementList_;
};

}  // namespace
}  // namespace floating_legend_sample

std::unique_ptr<SampleViewState> CircularFloatingLegend::createState() {
  return std::make_unique<floating_legend_sample::CircularFloatingLegendState>();
}
