/*
 * Plots two percentage series over the years 2005 to 2011 from one shared table. initState fills
 * the table, and each chart build then binds it twice, once for each value column.
 */
#include "samples/chart/cartesian_charts/chart_types/line/default_line_chart.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace line_default_sample {
namespace {

struct ChartData {
  double x = 0, y = 0, y2 = 0;
};

class LineDefaultState : public CartesianSampleState {
 public:
  // The table is filled before the base initState runs, so a build never finds it empty.
  void initState() override {
    chartData_ = {{2005, 21, 28}, {2006, 24, 44}, {2007, 36, 48}, {2008, 38, 50},
                  {2009, 54, 66}, {2010, 57, 78}, {2011, 70, 84}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultLineChart(); }

 private:
  chart::CartesianChart buildDefaultLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.primaryXAxis.interval = 2;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series = getDefaultLineSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultLineSeries() {
    // The member pointer picks the column, so both lines share x values and styling. For 2005,
    // &ChartData::y gives 21 and &ChartData::y2 gives 28. The inner accessor captures the pointer
    // by copy and so does not depend on this helper's stack frame.
    const auto series = [this](const QString& name, double ChartData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.animationDuration = 2500;
      s.marker.visible = true;
      s.bind(chartData_).x([](const ChartData& d, int) { return d.x; }).y([value](const ChartData& d, int) {
        return d.*value;
      });
      return s;
    };
    return {series(QStringLiteral("Germany"), &ChartData::y), series(QStringLiteral("England"), &ChartData::y2)};
  }

  // The series bind to this member, so change its rows only together with a rebuild of the chart.
  std::vector<ChartData> chartData_;
};

}  // namespace
}  // namespace line_default_sample

std::unique_ptr<SampleViewState> LineDefault::createState() {
  return std::make_unique<line_default_sample::LineDefaultState>();
}
