/*
 * Builds a chart of four lines over six spending categories, each line drawn on top of the shares
 * of the lines before it. initState() fills the rows, and each buildChart() call binds four new
 * series to them. Since the shares add up, the last line in the list runs along 100%.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_100_charts/stacked_line_100_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace stacked_line_100_sample {
namespace {

struct ChartData {
  QString x;
  int father = 0, mother = 0, son = 0, daughter = 0;
};

class StackedLineChartState : public CartesianSampleState {
 public:
  void initState() override {
    // Food adds up to 55 + 40 + 45 + 48 = 188. Father is drawn at 55 / 188, about 29%, and Mother
    // at 95 / 188, about 51%.
    chartData_ = {{QStringLiteral("Food"), 55, 40, 45, 48},    {QStringLiteral("Transport"), 33, 45, 54, 28},
                  {QStringLiteral("Medical"), 43, 23, 20, 34}, {QStringLiteral("Clothes"), 32, 54, 23, 54},
                  {QStringLiteral("Books"), 56, 18, 43, 55},   {QStringLiteral("Others"), 23, 54, 33, 56}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedLine100Chart(); }

 private:
  chart::CartesianChart buildStackedLine100Chart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The category axis is needed because x is text, and it is assigned first since it replaces
    // the whole axis.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.rangePadding = chart::RangePadding::None;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedLine100Series();
    // Made anew with every build.
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedLine100Series() {
    // The lambda takes the column as a member pointer, so the four lines differ only in name and
    // field.
    const auto series = [this](const QString& name, int ChartData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedLine100);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        return d.*value;
      });
      return s;
    };
    // Changing this order moves the lines, because each one starts from the sum of those before
    // it.
    return {series(QStringLiteral("Father"), &ChartData::father), series(QStringLiteral("Mother"), &ChartData::mother),
            series(QStringLiteral("Son"), &ChartData::son), series(QStringLiteral("Daughter"), &ChartData::daughter)};
  }

  std::vector<ChartData> chartData_;
};

}  // namespace
}  // namespace stacked_line_100_sample

std::unique_ptr<SampleViewState> StackedLine100Chart::createState() {
  return std::make_unique<stacked_line_100_sample::StackedLineChartState>();
}
