/*
 * Draws four years of monthly values as one line on a date-time axis and shows points through a
 * trackball instead of a tooltip. initState switches the trackball on before the base call, and
 * buildChart copies it into the chart. The static series function pairs a flat array with dates
 * computed from the index, so the values must stay in month order.
 */
#include "samples/chart/cartesian_charts/axis_types/date_time/default_date_time_axis.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace date_time_default_sample {
namespace {

class DateTimeDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_.enable = true;
    trackballBehavior_.format = QStringLiteral("point.x : point.y");
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultDateTimeAxisChart(); }

 private:
  chart::CartesianChart buildDefaultDateTimeAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.majorGridLines.width = 0;
    // The values lie between 1.05 and 1.25; steps of 0.05 cut this range into seven.
    c.primaryYAxis.minimum = 1.0;
    c.primaryYAxis.maximum = 1.35;
    c.primaryYAxis.interval = 0.05;
    // The dollar sign is literal and {value} is replaced, so 1.05 reads $1.05.
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultDateTimeSeries());
    c.trackball = trackballBehavior_;
    return c;
  }

  static chart::CartesianSeries getDefaultDateTimeSeries() {
    const double values[48] = {1.13, 1.12, 1.08, 1.12, 1.1,  1.12, 1.1,  1.12, 1.12, 1.1,  1.06, 1.09,
                               1.09, 1.09, 1.14, 1.14, 1.12, 1.11, 1.11, 1.11, 1.12, 1.1,  1.08, 1.05,
                               1.08, 1.06, 1.07, 1.09, 1.12, 1.14, 1.17, 1.18, 1.18, 1.16, 1.18, 1.2,
                               1.25, 1.22, 1.23, 1.21, 1.17, 1.17, 1.17, 1.17, 1.16, 1.13, 1.14, 1.15};
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // Twelve values make a year: i = 13 gives 2015 + 1 and month 1 + 1, February 2016, and i = 47
    // gives December 2018. The bound has to match the array size.
    for (int i = 0; i < 48; ++i)
      data->push_back({.x = localDateValue(2015 + i / 12, i % 12 + 1, 1), .yValue = values[i]});
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.color = QColor(0xF27507);
    // The vector is filled through a mutable pointer, then shared with the series as read-only.
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    return s;
  }

  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace date_time_default_sample

std::unique_ptr<SampleViewState> DateTimeDefault::createState() {
  return std::make_unique<date_time_default_sample::DateTimeDefaultState>();
}
