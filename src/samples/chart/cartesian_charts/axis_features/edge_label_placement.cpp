/*
 * Plots two yearly price series as splines on a date-time axis, with the outermost labels moved by
 * an edge placement setting. initState() stores the placement and the tooltip, and buildChart()
 * reads them whenever a chart is made. The rows live in one shared vector that is refilled on each
 * build and that both series read, each taking a different column of it.
 */
#include "samples/chart/cartesian_charts/axis_features/edge_label_placement.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace edge_label_sample {
namespace {

class EdgeLabelState : public CartesianSampleState {
 public:
  void initState() override {
    edgeList_ = {QStringLiteral("hide"), QStringLiteral("none"), QStringLiteral("shift")};
    edgeLabelPlacement_ = chart::EdgeLabelPlacement::Shift;
    tooltipBehavior_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y"));
    CartesianSampleState::initState();
  }
  void dispose() override {
    edgeList_.clear();
    // Empties the shared vector in place, so whoever still holds the pointer sees no rows.
    chartData_->clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildEdgeLabelPlacementChart(); }

 private:
  chart::CartesianChart buildEdgeLabelPlacementChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 1;
    c.legend.position = chart::LegendPosition::Bottom;
    // Replaces the whole axis, so the settings below must follow this line or they would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("y");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Years;
    c.primaryXAxis.interval = 2;
    // Date bounds are given as milliseconds since the epoch in local time. April 2006 to April
    // 2016 is ten years, which an interval of 2 splits into five steps.
    c.primaryXAxis.minimum = double(localDateTime(2006, 4, 1).toMSecsSinceEpoch());
    c.primaryXAxis.maximum = double(localDateTime(2016, 4, 1).toMSecsSinceEpoch());
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.labelFormat = QStringLiteral("₹{value}");
    c.primaryYAxis.minimum = 20;
    c.primaryYAxis.maximum = 80;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.width = 0.5;
    c.primaryYAxis.edgeLabelPlacement = edgeLabelPlacement_;
    c.series = getEdgeLabelPlacementSeries();
    c.tooltip = tooltipBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getEdgeLabelPlacementSeries() {
    const double petrol[] = {37.99, 43.5, 43, 45.5, 44.7, 48, 58.5, 65.6, 66.09, 72.26, 60.49, 59.68};
    const double diesel[] = {28.22, 30.45, 30.25, 31.76, 30.86, 38.1, 37.75, 40.91, 48.63, 55.48, 49.71, 48.33};
    // Without this, a second build would append twelve more rows to the twelve already there. The
    // first row, April 2005, lies before the axis minimum; the last, 2005 + 11 = 2016, falls on
    // the maximum.
    chartData_->clear();
    for (int i = 0; i < 12; ++i)
      chartData_->push_back({.x = localDateValue(2005 + i, 4, 1), .y = petrol[i], .secondSeriesYValue = diesel[i]});
    // The member pointer picks the column to plot. The y accessor captures it by value, so it
    // stays valid after this lambda has returned.
    const auto spline = [this](const QString& name, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.name = name;
      s.marker.visible = true;
      s.marker.shape = chart::Shape::Pentagon;
      s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    return {spline(QStringLiteral("Petrol"), &ChartSampleData::y),
            spline(QStringLiteral("Diesel"), &ChartSampleData::secondSeriesYValue)};
  }

  QStringList edgeList_;
  chart::EdgeLabelPlacement edgeLabelPlacement_ = chart::EdgeLabelPlacement::Shift;
  chart::TooltipBehavior tooltipBehavior_;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_ = std::make_shared<std::vector<ChartSampleData>>();
};

}  // namespace
}  // namespace edge_label_sample

std::unique_ptr<SampleViewState> EdgeLabel::createState() {
  return std::make_unique<edge_label_sample::EdgeLabelState>();
}
