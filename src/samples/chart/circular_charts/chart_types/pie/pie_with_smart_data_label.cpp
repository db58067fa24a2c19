/*
 * Shows a pie of medal counts for nineteen countries, with each label outside its slice and tied
 * to it by a curved connector. createState hands out the state, whose initState picks the way
 * overlapping labels are handled and makes the tooltip. buildChart then puts together a new chart
 * description from these fields, so they have to be set before it runs. The points are made anew
 * on each build, while the fields stay in the state.
 */
#include "samples/chart/circular_charts/chart_types/pie/pie_with_smart_data_label.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_smart_labels_sample {
namespace {

class PieSmartDataLabelsState : public CircularSampleState {
 public:
  void initState() override {
    labelIntersectAction_ = chart::IntersectAction::Shift;
    tooltip_ = sampleTooltip(QString());
    intersectActionList_ = {QStringLiteral("shift"), QStringLiteral("hide"), QStringLiteral("none")};
    // The fields are set before the base class starts its own setup, so they already hold their
    // values if that setup asks for a chart.
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildSmartLabelPieChart(); }

 private:
  chart::CircularChart buildSmartLabelPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Rio Olympics - Gold medals");
    c.series.push_back(gettSmartLabelPieSeries());
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries gettSmartLabelPieSeries() {
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "USA", .y = 46},        {.x = "Great Britain", .y = 27}, {.x = "China", .y = 26},
        {.x = "Russia", .y = 19},     {.x = "Germany", .y = 17},       {.x = "Japan", .y = 12},
        {.x = "France", .y = 10},     {.x = "Korea", .y = 9},          {.x = "Italy", .y = 8},
        {.x = "Australia", .y = 8},   {.x = "Netherlands", .y = 8},    {.x = "Hungary", .y = 8},
        {.x = "Brazil", .y = 7},      {.x = "Spain", .y = 7},          {.x = "Kenya", .y = 6},
        {.x = "Jamaica", .y = 6},     {.x = "Croatia", .y = 5},        {.x = "Cuba", .y = 5},
        {.x = "New Zealand", .y = 4},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    s.name = QStringLiteral("RIO");
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .label([](const ChartSampleData& d, int) {
          // The label joins the country and the text of its count with a colon, so the reader need
          // not match slices to a legend.
          return sampleX(d.x).toString() + QStringLiteral(": ") + sampleNumberText(d.y);
        });
    // The pie stays well below full size to leave room around it for the outside labels and their
    // connectors.
    s.radius = QStringLiteral("60%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.dataLabel.margin = 0;
    s.dataLabel.connector.type = chart::ConnectorType::Curve;
    s.dataLabel.connector.length = QStringLiteral("20%");
    // The counts add up to 238, so the smallest slice, with 4, spans only about 6 degrees (4 / 238
    // * 360). Labels of such neighbours would overlap without an action to part them.
    s.dataLabel.intersectAction = labelIntersectAction_;
    return s;
  }

  chart::IntersectAction labelIntersectAction_ = chart::IntersectAction::Shift;
  chart::TooltipBehavior tooltip_;
  QStringList intersectActionList_;
};

}  // namespace
}  // namespace pie_smart_labels_sample

std::unique_ptr<SampleViewState> PieSmartDataLabels::createState() {
  return std::make_unique<pie_smart_labels_sample::PieSmartDataLabelsState>();
}
