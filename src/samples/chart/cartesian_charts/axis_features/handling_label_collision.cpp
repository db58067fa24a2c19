/*
 * Shows seven columns whose long category labels compete for room, and tells the axis how to treat
 * labels that would overlap. initState() stores that choice and the tooltip before the base class
 * starts up, and buildChart() copies them into a new chart. The rows sit in a shared vector that
 * is rewritten on each build and emptied on dispose.
 */
#include "samples/chart/cartesian_charts/axis_features/handling_label_collision.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace label_action_sample {
namespace {

class LabelActionState : public CartesianSampleState {
 public:
  void initState() override {
    labelList_ = {QStringLiteral("hide"),     QStringLiteral("none"),     QStringLiteral("multipleRows"),
                  QStringLiteral("rotate45"), QStringLiteral("rotate90"), QStringLiteral("wrap"),
                  QStringLiteral("trim")};
    overflowMode_ = chart::AxisLabelIntersectAction::Hide;
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.x : point.y Goals"));
    CartesianSampleState::initState();
  }
  void dispose() override {
    labelList_.clear();
    chartData_->clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLabelIntersectActionChart(); }

 private:
  chart::CartesianChart buildLabelIntersectActionChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // A new category axis takes the place of the one supplied by cartesianSampleChart(), so its
    // grid line and label settings have to come afterwards.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.labelIntersectAction = overflowMode_;
    c.primaryYAxis.interval = 100;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getLabelIntersectActionSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  // Assigning the whole list replaces the old rows, so repeated builds still give seven columns
  // and no clear is needed first. The series gets a pointer to const: it can read the rows, while
  // this state keeps the right to change them.
  chart::CartesianSeries getLabelIntersectActionSeries() {
    *chartData_ = {{.x = "Józef Nowak", .y = 805},   {.x = "Valdéro", .y = 772},     {.x = "Rúbo", .y = 767},
                   {.x = "Gerd Müllerin", .y = 746}, {.x = "Tomas Berik", .y = 735}, {.x = "Ferenco", .y = 725},
                   {.x = "Brano", .y = 730}};
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    return s;
  }

  QStringList labelList_;
  // Read on each build, so a changed value takes effect with the next chart built.
  chart::AxisLabelIntersectAction overflowMode_ = chart::AxisLabelIntersectAction::Hide;
  chart::TooltipBehavior tooltipBehavior_;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_ = std::make_shared<std::vector<ChartSampleData>>();
};

}  // namespace
}  // namespace label_action_sample

std::unique_ptr<SampleViewState> LabelAction::createState() {
  return std::make_unique<label_action_sample::LabelActionState>();
}
