/*
 * Plots four percentage series for 2010 to 2016 as dashed lines with markers. initState fills one
 * table with a row per year, and each chart build binds that table four times, each time reading
 * another value column.
 */
#include "samples/chart/cartesian_charts/chart_types/line/line_with_dashes.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace line_dashed_sample {
namespace {

// One year and its four values, in the order the series are listed in getDashedLineSeries.
struct ChartData {
  double x = 0, y = 0, y2 = 0, y3 = 0, y4 = 0;
};

class LineDashedState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {{2010, 6.6, 9, 15.1, 18.8},    {2011, 6.3, 9.3, 15.5, 18.5}, {2012, 6.7, 10.2, 14.5, 17.6},
                  {2013, 6.7, 10.2, 13.9, 16.1}, {2014, 6.4, 10.9, 13, 17.2},  {2015, 6.8, 9.3, 13.4, 18.9},
                  {2016, 7.7, 10.1, 14.2, 19.4}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDashedLineChart(); }

 private:
  chart::CartesianChart buildDashedLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.primaryXAxis.interval = 2;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    // From 3 in steps of 6 the ticks fall on 3, 9, 15 and 21. The data runs from 6.3 to 19.4, so
    // no point touches the edge.
    c.primaryYAxis.minimum = 3;
    c.primaryYAxis.maximum = 21;
    c.primaryYAxis.interval = 6;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series = getDashedLineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDashedLineSeries() {
    // Styling is written once here and only name and column vary. For 2010, &ChartData::y reads
    // 6.6 and &ChartData::y4 reads 18.8, both at the same x.
    const auto series = [this](const QString& name, double ChartData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.animationDuration = 2500;
      // Lengths alternate between dash and gap: a long dash of 15 and a short one of 3, each
      // followed by a gap of 3, repeating every 24.
      s.dashArray = {15, 3, 3, 3};
      s.marker.visible = true;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        return d.*value;
      });
      return s;
    };
    return {series(QStringLiteral("Singapore"), &ChartData::y), series(QStringLiteral("Saudi Arabia"), &ChartData::y2),
            series(QStringLiteral("Spain"), &ChartData::y3), series(QStringLiteral("Portugal"), &ChartData::y4)};
  }

  std::vector<ChartData> chartData_;
};

}  // namespace
}  // namespace line_dashed_sample

std::unique_ptr<SampleViewState> LineDashed::createState() {
  return std::make_unique<line_dashed_sample::LineDashedState>();
}
