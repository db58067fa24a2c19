/*
 * Draws two translucent areas over fifteen yearly dates on a chart with its axes swapped.
 * initState() merges two parallel arrays into rows, and both series read those rows through
 * different fields. The chart and its tooltip are made anew on each build.
 */
#include "samples/chart/cartesian_charts/chart_types/area/vertical_area_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace area_vertical_sample {
namespace {

class AreaVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    // Month 0 of each year is December of the year before.
    const double organic[] = {0.61, 0.81, 0.91, 1.0, 1.19, 1.47, 1.74, 1.98, 1.99, 1.7, 1.48, 1.38, 1.66, 1.66, 1.67};
    const double others[] = {0.23, 0.17, 0.42, 0.66, 0.88, 1.1, 1.34, 1.6, 1.97, 2.1, 2.2, 2.26, 2.43, 2.5, 2.61};
    // The count must match the length of both arrays, which are joined by index. The rows are
    // appended, so the loop relies on an empty vector. Index 0 gives December 1999 with 0.61 and
    // 0.23, index 14 gives December 2013 with 1.67 and 2.61.
    for (int i = 0; i < 15; ++i)
      chartData_.push_back({.x = localDateValue(2000 + i, 0, 1), .y = organic[i], .thirdSeriesYValue = others[i]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildVerticalAreaChart(); }

 private:
  chart::CartesianChart buildVerticalAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // Swaps the directions, so the date axis runs vertically and the values horizontally. The axis
    // settings below still go by role: x means dates, y means values.
    c.isTransposed = true;
    c.plotAreaBorderWidth = 0.7;
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 1;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getVerticalAreaSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getVerticalAreaSeries() {
    // One helper makes both series; the member pointer is copied into the accessor, which is used
    // after the helper has returned.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Area);
      s.name = name;
      s.opacity = 0.7;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(QStringLiteral("Organic"), &ChartSampleData::y),
            series(QStringLiteral("Others"), &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace area_vertical_sample

std::unique_ptr<SampleViewState> AreaVertical::createState() {
  return std::make_unique<area_vertical_sample::AreaVerticalState>();
}
