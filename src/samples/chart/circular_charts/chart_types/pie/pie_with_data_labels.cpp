/*
 * Shows monthly spending as a pie whose labels carry the category names and stand outside the
 * slices. initState prepares the tooltip before the base class starts, and each build copies it
 * into a new chart. The look of the labels is set directly on the series, where the records are
 * also created and bound.
 */
#include "samples/chart/circular_charts/chart_types/pie/pie_with_data_labels.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_data_labels_sample {
namespace {

class PieDataLabelsState : public CircularSampleState {
 public:
  void initState() override {
    overflowMode_ = QStringLiteral("none");
    // tooltip_ is only default-constructed until this line, so it has to run before the first
    // chart is built.
    tooltip_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y%"));
    positionList_ = {QStringLiteral("outside"), QStringLiteral("inside")};
    connectorLineList_ = {QStringLiteral("curve"), QStringLiteral("line")};
    overflowModeList_ = {QStringLiteral("shift"), QStringLiteral("none"), QStringLiteral("hide"),
                         QStringLiteral("trim")};
    CircularSampleState::initState();
  }
  void dispose() override {
    positionList_.clear();
    connectorLineList_.clear();
    overflowModeList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildSmartLabelPieChart(); }

 private:
  chart::CircularChart buildSmartLabelPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Monthly expenditure of an individual");
    c.series.push_back(gettSmartLabelPieSeries());
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries gettSmartLabelPieSeries() {
    // Two of the seven records are 0 and get no visible slice; the other five add up to 100.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Food", .y = 23},
        {.x = "Loan due", .y = 0},
        {.x = "Medical", .y = 23},
        {.x = "Movies", .y = 0},
        {.x = "Travel", .y = 32},
        {.x = "Savings", .y = 7},
        {.x = "Others", .y = 15},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points);
    // The label mapper returns the category, not the amount, so a label reads Food rather than 23.
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); });
    // A small pie leaves room around it for the outside labels and their connectors.
    s.radius = QStringLiteral("55%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.dataLabel.connector.type = chart::ConnectorType::Curve;
    // Labels that collide are left where they are, neither moved nor hidden.
    s.dataLabel.intersectAction = chart::IntersectAction::None;
    // Without this, Loan due and Movies would have labels pointing at slices of no size.
    s.dataLabel.showZeroValue = false;
    return s;
  }

  QString overflowMode_;
  chart::TooltipBehavior tooltip_;
  QStringList positionList_, connectorLineList_, overflowModeList_;
};

}  // namespace
}  // namespace pie_data_labels_sample

std::unique_ptr<SampleViewState> PieDataLabels::createState() {
  return std::make_unique<pie_data_labels_sample::PieDataLabelsState>();
}
