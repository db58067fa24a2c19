/*
 * Builds a chart of four lines over six spending categories, where each line is drawn at the
 * running sum of the values so far. initState() prepares the trackball settings and the rows, and
 * buildChart() brings them together in a new chart on each call. Values are read through the
 * trackball, which is assigned where the sibling charts set a tooltip.
 */
#include "samples/chart/cartesian_charts/chart_types/stacked_charts/stacked_line_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace stacked_line_sample {
namespace {

class StackedLineChartState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_ = chart::TrackballBehavior();
    // One tap brings up the trackball, and FloatAllPoints gives each line's point at that position
    // its own label.
    trackballBehavior_.activationMode = chart::ActivationMode::SingleTap;
    trackballBehavior_.lineType = chart::TrackballLineType::Vertical;
    trackballBehavior_.tooltipDisplayMode = chart::TrackballDisplayMode::FloatAllPoints;
    const char* names[] = {"Food", "Transport", "Medical", "Clothes", "Books", "Others"};
    const double rows[][4] = {{55, 40, 45, 48}, {33, 45, 54, 28}, {43, 23, 20, 34},
                              {32, 54, 23, 54}, {56, 18, 43, 55}, {23, 54, 33, 56}};
    // Names and rows are matched by position, so both arrays need six entries in the same order.
    for (int i = 0; i < 6; ++i)
      chartData_.push_back({.x = QString::fromLatin1(names[i]),
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2],
                            .thirdSeriesYValue = rows[i][3]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildStackedLineChart(); }

 private:
  chart::CartesianChart buildStackedLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    // The limit applies to the sum of all four lines. Food is the highest with 55 + 40 + 45 + 48 =
    // 188, which fits below 200.
    c.primaryYAxis.maximum = 200;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getStackedLineSeries();
    c.trackball = trackballBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getStackedLineSeries() {
    // The lines share their rows and differ in the field read. For Food, Father reads 55 and
    // Mother 40, which puts Mother's point at 95.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::StackedLine);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Father"), &ChartSampleData::y),
            series(QStringLiteral("Mother"), &ChartSampleData::yValue),
            series(QStringLiteral("Son"), &ChartSampleData::secondSeriesYValue),
            series(QStringLiteral("Daughter"), &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
  // Kept in the state so that each rebuild assigns the same settings.
  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace stacked_line_sample

std::unique_ptr<SampleViewState> StackedLineChart::createState() {
  return std::make_unique<stacked_line_sample::StackedLineChartState>();
}
