/*
 * Draws five down times as columns, each in an equal slot labelled with its date and time.
 * initState fills the records and the tooltip before the base call, buildChart maps the records to
 * a series, and dispose empties them before the base is torn down. The slots are categories, so
 * the time that passes between two records does not affect their spacing.
 */
#include "samples/chart/cartesian_charts/axis_types/date_time_category/date_time_category_with_label_format.h"

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace date_time_category_label_sample {
namespace {

// A default-made record has an invalid date and a height of 0.
struct OrdinalSales {
  QDateTime date;
  double value = 0;
};

class DateTimeCategoryLabelState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {{localDateTime(2020, 12, 2, 21), 30},
                  {localDateTime(2020, 12, 5, 12, 16), 13},
                  {localDateTime(2020, 12, 12, 21), 24},
                  {localDateTime(2020, 12, 19, 4, 43), 35},
                  {localDateTime(2020, 12, 24, 18, 35), 41}};
    tooltipBehavior_ = sampleTooltip(QString());
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTimeCategory);
    // The line break splits the label in two: 5 December at 12:16 reads 12/05/20 over 12:16 PM.
    c.primaryXAxis.datePattern = QStringLiteral("MM/dd/yy\nh:mm a");
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 50;
    c.primaryYAxis.interval = 10;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}m");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("Server down time");
    s.bind(chartData_).x([](const OrdinalSales& d, int) { return d.date; }).y([](const OrdinalSales& d, int) {
      return d.value;
    });
    s.dataLabel.visible = true;
    s.dataLabel.offset = QPointF(0, -5);
    // Moved into the chart, so every setting on s has to be made before this line.
    c.series.push_back(std::move(s));
    c.tooltip = tooltipBehavior_;
    return c;
  }

 private:
  std::vector<OrdinalSales> chartData_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace date_time_category_label_sample

std::unique_ptr<SampleViewState> DateTimeCategoryLabel::createState() {
  return std::make_unique<date_time_category_label_sample::DateTimeCategoryLabelState>();
}
