/*
 * Scatters fifteen dated magnitudes over a date-time axis. initState prepares a tooltip with its
 * own text format, and buildChart combines it with the axes and with the series from a static
 * function. Dates are written as year, month and day, and localDateValue turns them into x values.
 */
#include "samples/chart/cartesian_charts/axis_types/date_time/date_time_axis_with_label_format.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace date_time_label_sample {
namespace {

class DateTimeLabelState : public CartesianSampleState {
 public:
  void initState() override {
    // The words point.x and point.y are filled in per point, so a record of 6.8 reads as its date
    // followed by " : 6.8 Mw".
    tooltipBehavior_ = sampleTooltip(QString(), false, QStringLiteral("point.x : point.y Mw"));
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLabelDateTimeAxisChart(); }

 private:
  chart::CartesianChart buildLabelDateTimeAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    // A skeleton that names the fields year, month and day and leaves their order to the locale.
    c.primaryXAxis.dateFormat = QStringLiteral("yMd");
    // The interval below counts in this unit; the data spans about eighteen months, so two-month
    // steps make some nine of them.
    c.primaryXAxis.intervalType = chart::DateIntervalType::Months;
    c.primaryXAxis.interval = 2;
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::Rotate45;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 4;
    c.primaryYAxis.maximum = 8;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getLabelDateTimeAxisSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  static chart::CartesianSeries getLabelDateTimeAxisSeries() {
    // The records run from newest to oldest, and one day occurs twice, with 6.9 and 6.3. A scatter
    // series joins no points, so the order does not matter and both markers simply stand at the
    // same x.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = localDateValue(2019, 4, 12), .yValue = 6.8},
        {.x = localDateValue(2019, 3, 17), .yValue = 5.5},
        {.x = localDateValue(2018, 11, 14), .yValue = 5.6},
        {.x = localDateValue(2018, 10, 10), .yValue = 6.0},
        {.x = localDateValue(2018, 9, 28), .yValue = 7.5},
        {.x = localDateValue(2018, 8, 19), .yValue = 6.9},
        {.x = localDateValue(2018, 8, 19), .yValue = 6.3},
        {.x = localDateValue(2018, 8, 9), .yValue = 5.9},
        {.x = localDateValue(2018, 8, 5), .yValue = 6.9},
        {.x = localDateValue(2018, 7, 29), .yValue = 6.4},
        {.x = localDateValue(2018, 7, 21), .yValue = 5.2},
        {.x = localDateValue(2018, 4, 18), .yValue = 4.5},
        {.x = localDateValue(2018, 1, 23), .yValue = 6.0},
        {.x = localDateValue(2017, 12, 15), .yValue = 6.5},
        {.x = localDateValue(2017, 10, 31), .yValue = 6.3},
    });
    chart::CartesianSeries s(chart::SeriesType::Scatter);
    s.color = QColor(0xE85454);
    // Slight transparency lets markers that overlap show through each other.
    s.opacity = 0.8;
    s.marker.width = s.marker.height = 15;
    s.borderWidth = 0;
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.yValue);
    });
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace date_time_label_sample

std::unique_ptr<SampleViewState> DateTimeLabel::createState() {
  return std::make_unique<date_time_label_sample::DateTimeLabelState>();
}
