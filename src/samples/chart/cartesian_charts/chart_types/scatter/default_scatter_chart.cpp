/*
 * Plots yearly values of three countries as scatter points on a date axis. A small table is turned
 * into one row per year in initState, and each series reads its own column of those rows through a
 * member pointer. buildChart joins the axes, the series and a new tooltip.
 */
#include "samples/chart/cartesian_charts/chart_types/scatter/default_scatter_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace scatter_default_sample {
namespace {

class ScatterDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    // Columns are Brazil, Canada and India, in the order the series below read them; rows are
    // consecutive years.
    const double rows[][3] = {{0.01, -0.03, 0.1}, {0.03, -0.02, 0.08}, {-0.06, -0.13, -0.03}, {-0.03, -0.04, 0.04},
                              {0.09, 0.07, 0.19}, {0, 0.04, 0},        {0.01, -0.01, -0.09},  {0.05, 0.05, 0.1},
                              {0, 0.08, 0.05},    {0.1, 0.01, -0.04},  {0.08, 0, 0.02}};
    // The bound must match the number of table rows. Index 4 becomes 1 January 2010 with 0.09,
    // 0.07 and 0.19, and the last index, 10, gives 2016.
    for (int i = 0; i < 11; ++i)
      chartData_.push_back({.x = localDateValue(2006 + i, 1, 1),
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultScatterChart(); }

 private:
  chart::CartesianChart buildDefaultScatterChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.minorTickLines.size = 0;
    c.series = getDefaultScatterSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultScatterSeries() {
    // The member pointer selects the column. The y accessor copies it, since the parameter ends
    // with this call while the accessor goes out with the series.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value, double opacity) {
      chart::CartesianSeries s(chart::SeriesType::Scatter);
      s.name = name;
      s.opacity = opacity;
      s.marker.width = s.marker.height = 15;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    std::vector<chart::CartesianSeries> list{series(QStringLiteral("Brazil"), &ChartSampleData::y, 0.7),
                                             series(QStringLiteral("Canada"), &ChartSampleData::yValue, 0.7),
                                             series(QStringLiteral("India"), &ChartSampleData::secondSeriesYValue, 1)};
    // The index relies on India being third in the list. fromRgba keeps the alpha byte, here FF
    // for opaque, and the other two series get no colour of their own here.
    list[2].color = QColor::fromRgba(0xFF00A8B5);
    return list;
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace scatter_default_sample

std::unique_ptr<SampleViewState> ScatterDefault::createState() {
  return std::make_unique<scatter_default_sample::ScatterDefaultState>();
}
