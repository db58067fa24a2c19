/*
 * Draws the spread of ages in six departments as one box-and-whisker series. initState() sets the
 * mean flag, the box mode and the tooltip, which are then read on each build. Each category
 * carries a whole list of ages instead of a single y value, and the lists differ in length.
 */
#include "samples/chart/cartesian_charts/chart_types/box_whisker.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace box_whisker_sample {
namespace {

struct SalesData {
  QString department;
  std::vector<double> ages;
};

class BoxWhiskerState : public CartesianSampleState {
 public:
  void initState() override {
    mean_ = true;
    boxPlotMode_ = chart::BoxPlotMode::Normal;
    modes_ = {QStringLiteral("normal"), QStringLiteral("exclusive"), QStringLiteral("inclusive")};
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultWhiskerChart(); }
  // QMargins takes left, top, right, bottom: only the bottom gets 50.
  QMargins padding() const override { return {0, 0, 0, 50}; }

 private:
  chart::CartesianChart buildDefaultWhiskerChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    // The ages run from 22 to 56, so 10 to 60 in steps of 10 holds every box and the far point.
    c.primaryYAxis.minimum = 10;
    c.primaryYAxis.maximum = 60;
    c.primaryYAxis.interval = 10;
    c.series.push_back(getBoxWhiskerSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  // The model's theme is never set (the chart follows the screen's colours); what follows is
  // the series: ages by department, one of them far out.
  chart::CartesianSeries getBoxWhiskerSeries() {
    const auto data = std::make_shared<const std::vector<SalesData>>(std::vector<SalesData>{
        {QStringLiteral("Development"), {22, 22, 23, 25, 25, 25, 26, 27, 27, 28, 28, 29}},
        {QStringLiteral("Testing"), {22, 33, 23, 25, 26, 28, 29, 30, 34, 33, 32, 31}},
        {QStringLiteral("HR"), {22, 24, 25, 30, 32, 34, 36, 38, 39, 41}},
        {QStringLiteral("Finance"), {26, 27, 28, 30, 32, 34, 35, 37, 35, 37}},
        {QStringLiteral("R&D"), {26, 27, 29, 32, 34, 35, 36, 37, 38, 39, 41}},
        {QStringLiteral("Sales"), {27, 26, 28, 29, 29, 29, 32, 56}},
    });
    chart::CartesianSeries s(chart::SeriesType::BoxAndWhisker);
    // The explicit return type of the values accessor hands back a reference to the row's own
    // list; without it the lambda would return a copy.
    s.bind(data)
        .x([](const SalesData& d, int) { return d.department; })
        .values([](const SalesData& d, int) -> const std::vector<double>& { return d.ages; });
    // Sales shows what the mean adds: its eight ages sum to 256, so the mean is 32, while the
    // median is 29.
    s.showMean = mean_;
    s.boxPlotMode = boxPlotMode_;
    s.marker.visible = true;
    s.opacity = 0.8;
    return s;
  }

  bool mean_ = false;
  chart::BoxPlotMode boxPlotMode_ = chart::BoxPlotMode::Normal;
  QStringList modes_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace box_whisker_sample

std::unique_ptr<SampleViewState> BoxWhisker::createState() {
  return std::make_unique<box_whisker_sample::BoxWhiskerState>();
}
