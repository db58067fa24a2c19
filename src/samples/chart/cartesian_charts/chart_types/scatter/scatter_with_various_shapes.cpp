/*
 * Plots three countries over half a century as scatter points, told apart by marker shape.
 * initState stores a tooltip and turns a table into one row per five years. buildChart then hands
 * that tooltip and three series over the same rows to the chart.
 */
#include "samples/chart/cartesian_charts/chart_types/scatter/scatter_with_various_shapes.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace scatter_shapes_sample {
namespace {

class ScatterShapesState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    const double rows[][3] = {{0.8, 1.4, 2},   {1.2, 1.7, 2.4}, {0.9, 1.5, 2.2}, {1, 1.6, 2.5},
                              {0.8, 1.4, 2.2}, {1, 1.8, 2.4},   {1, 1.7, 2},     {1.2, 1.9, 2.3},
                              {1.1, 1.4, 2},   {1.2, 1.8, 2.2}, {1.4, 2, 2.4}};
    // Years run from 1950 to 2000 in steps of five, so index 3 is 1965 with 1, 1.6 and 2.5. yValue
    // is left unset, and no series here reads it.
    for (int i = 0; i < 11; ++i)
      chartData_.push_back(
          {.x = 1950 + 5 * i, .y = rows[i][0], .secondSeriesYValue = rows[i][1], .thirdSeriesYValue = rows[i][2]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildShapesScatterChart(); }

 private:
  chart::CartesianChart buildShapesScatterChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The years are plain numbers on the axis that cartesianSampleChart supplies. The limits leave
    // five years free on either side, which keeps the 15 wide markers of 1950 and 2000 off the
    // edges.
    c.primaryXAxis.minimum = 1945;
    c.primaryXAxis.maximum = 2005;
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getScatterShapesSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getScatterShapesSeries() {
    // Field and shape are passed together, so a new country needs one more call with an unused
    // field. The accessor holds its own copy of the member pointer.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value, chart::Shape shape) {
      chart::CartesianSeries s(chart::SeriesType::Scatter);
      s.name = name;
      s.marker.shape = shape;
      s.marker.width = s.marker.height = 15;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("India"), &ChartSampleData::y, chart::Shape::Diamond),
            series(QStringLiteral("China"), &ChartSampleData::secondSeriesYValue, chart::Shape::Triangle),
            series(QStringLiteral("Japan"), &ChartSampleData::thirdSeriesYValue, chart::Shape::Pentagon)};
  }

  std::vector<ChartSampleData> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace scatter_shapes_sample

std::unique_ptr<SampleViewState> ScatterShapes::createState() {
  return std::make_unique<scatter_shapes_sample::ScatterShapesState>();
}
