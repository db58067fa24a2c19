/*
 * Builds a chart of two bands, each running between a high and a low spline over six months.
 * initState() packs each month's four prices into one ChartSampleData row, and the series builder
 * later pairs the fields up again as high and low. The chart is assembled anew on each
 * buildChart() call, from rows that stay in the state.
 */
#include "samples/chart/cartesian_charts/chart_types/spline_range_area.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_range_area_sample {
namespace {

class SplineRangeAreaState : public CartesianSampleState {
 public:
  void initState() override {
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    // Columns are high and low of Product A, then high and low of Product B. January gives a band
    // from 32 to 45 and one from 18 to 30.
    const double rows[][4] = {{45, 32, 30, 18}, {48, 34, 24, 12}, {46, 32, 29, 15},
                              {48, 36, 24, 10}, {46, 32, 30, 18}, {49, 34, 24, 10}};
    // The index runs over both arrays, so months and rows must keep six entries each.
    for (int i = 0; i < 6; ++i)
      chartData_.push_back({.x = QString::fromLatin1(months[i]),
                            .y = rows[i][0],
                            .yValue = rows[i][1],
                            .secondSeriesYValue = rows[i][2],
                            .thirdSeriesYValue = rows[i][3]});
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildSplineRangeAreaChart(); }

 private:
  chart::CartesianChart buildSplineRangeAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Product price comparison");
    c.legend.visible = true;
    // This replaces the whole axis, so it has to come before the other x-axis settings or they
    // would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelPlacement = chart::LabelPlacement::OnTicks;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.minimum = 0;
    // The data lies between 10 and 49, so the fixed range of 0 to 60 holds both bands with room to
    // spare.
    c.primaryYAxis.maximum = 60;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getSplineAreaSeries();
    // Made anew with every build.
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getSplineAreaSeries() {
    using Member = std::optional<Number> ChartSampleData::*;
    // Both bounds are optional fields of the shared row type, so they pass through sampleNumber()
    // rather than being returned directly.
    const auto series = [this](const QString& name, Member high, Member low, QRgb fill, QRgb border) {
      chart::CartesianSeries s(chart::SeriesType::SplineRangeArea);
      s.name = name;
      s.color = QColor::fromRgba(fill);
      s.borderColor = QColor::fromRgba(border);
      s.borderWidth = 3;
      s.borderDrawMode = chart::BorderDrawMode::ExcludeSides;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .high([high](const ChartSampleData& d, int) { return sampleNumber(d.*high); })
          .low([low](const ChartSampleData& d, int) { return sampleNumber(d.*low); });
      return s;
    };
    // Alpha 0x7F is 127 of 255, so each band is about half transparent and stays readable where
    // another lies behind it.
    return {series(QStringLiteral("Product A"), &ChartSampleData::y, &ChartSampleData::yValue, 0x7F4B87B9, 0xFF4B87B9),
            series(QStringLiteral("Product B"), &ChartSampleData::secondSeriesYValue,
                   &ChartSampleData::thirdSeriesYValue, 0x7FC06C84, 0xFFC06C84)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace spline_range_area_sample

std::unique_ptr<SampleViewState> SplineRangeArea::createState() {
  return std::make_unique<spline_range_area_sample::SplineRangeAreaState>();
}
