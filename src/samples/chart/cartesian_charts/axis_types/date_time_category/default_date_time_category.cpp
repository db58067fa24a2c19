/*
 * Draws six dated amounts as columns, with label colours taken from the widget's palette.
 * initState sets the tooltip and the records before the base call, and buildChart reads them
 * together with the palette each time it runs. A palette change therefore reaches the labels when
 * the chart is next built. dispose empties the records first, then hands over to the base.
 */
#include "samples/chart/cartesian_charts/axis_types/date_time_category/default_date_time_category.h"

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace date_time_category_default_sample {
namespace {

// One column: the date picks its slot and the value its height.
struct OrdinalSales {
  QDateTime date;
  double value = 0;
};

class DateTimeCategoryDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    chartData_ = {{localDateTime(2017, 12, 22), 24}, {localDateTime(2017, 12, 26), 70},
                  {localDateTime(2017, 12, 27), 75}, {localDateTime(2018, 1, 2), 82},
                  {localDateTime(2018, 1, 3), 53},   {localDateTime(2018, 1, 4), 54}};
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultDateTimeAxisChart(); }

 private:
  // Columns of the six sales in equal slots, labelled by day; the axis and label colours follow
  // the screen's theme.
  chart::CartesianChart buildDefaultDateTimeAxisChart() {
    const QPalette& theme = widget().palette();
    chart::CartesianChart c = cartesianSampleChart();
    // Each date takes one slot whatever the gap, so the six days from 27 December to 2 January
    // look as wide as the single day before them.
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTimeCategory);
    // Labels show month and day without the year, although the data crosses into a new one.
    c.primaryXAxis.dateFormat = QStringLiteral("MMMd");
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.labelStyle.color = theme.color(QPalette::WindowText);
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.labelStyle.color = theme.color(QPalette::WindowText);
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("Sales");
    s.bind(chartData_).x([](const OrdinalSales& d, int) { return d.date; }).y([](const OrdinalSales& d, int) {
      return d.value;
    });
    c.series.push_back(std::move(s));
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::TooltipBehavior tooltipBehavior_;
  std::vector<OrdinalSales> chartData_;
};

}  // namespace
}  // namespace date_time_category_default_sample

std::unique_ptr<SampleViewState> DateTimeCategoryDefault::createState() {
  return std::make_unique<date_time_category_default_sample::DateTimeCategoryDefaultState>();
}
