/*
 * Builds a chart of sales figures as scatter points with error bars around them. initState sets
 * the error amounts, the bar options and the rows; buildChart reads those fields into two series
 * bound to the same rows, and dispose empties the lists before the base class finishes. The rows
 * have to be filled before a chart is built, or both series have no points.
 */
#include "samples/chart/cartesian_charts/chart_types/error_bar.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace error_bar_sample {
namespace {

class ErrorBarDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    // The base set-up runs first here, so on a new state it sees the fields at their declared
    // defaults, for example an error value of 0 and no rows.
    CartesianSampleState::initState();
    // With a fixed vertical error of 3 in both directions, the point at 24 spans 21 to 27.
    verticalErrorValue_ = 3;
    horizontalErrorValue_ = 1;
    verticalPositiveErrorValue_ = 1;
    verticalNegativeErrorValue_ = 2;
    horizontalPositiveErrorValue_ = 1;
    horizontalNegativeErrorValue_ = 2;
    drawingMode_ = chart::ErrorBarMode::Vertical;
    errorBarType_ = chart::ErrorBarType::Fixed;
    direction_ = chart::ErrorBarDirection::Both;
    directions_ = {QStringLiteral("plus"), QStringLiteral("minus"), QStringLiteral("both")};
    types_ = {QStringLiteral("fixed"), QStringLiteral("percentage"), QStringLiteral("standardError"),
              QStringLiteral("standardDeviation"), QStringLiteral("custom")};
    modes_ = {QStringLiteral("vertical"), QStringLiteral("horizontal"), QStringLiteral("both")};
    tooltipBehavior_ = sampleTooltip();
    // The entries fill SalesData by position as x, y, color, so reordering those members would
    // break this list.
    chartData_ = {{QStringLiteral("IND"), 24, QColor(0x448AFF)}, {QStringLiteral("AUS"), 20, QColor(Qt::black)},
                  {QStringLiteral("USA"), 35, QColor(0xFF6E40)}, {QStringLiteral("DEU"), 27, QColor(0x4CAF50)},
                  {QStringLiteral("ITA"), 30, QColor(0xFF9800)}, {QStringLiteral("UK"), 41, QColor(0x607D8B)},
                  {QStringLiteral("RUS"), 26, QColor(0x69F0AE)}};
  }

  // After this the rows are gone, and initState must fill them again before another chart is
  // built.
  void dispose() override {
    directions_.clear();
    types_.clear();
    modes_.clear();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    chart::CartesianSeries sales(chart::SeriesType::Scatter);
    sales.name = QStringLiteral("Sales");
    sales.bind(chartData_)
        .x([](const SalesData& d, int) { return d.x; })
        .y([](const SalesData& d, int) { return d.y; })
        .color([](const SalesData& d, int) { return d.color; });
    sales.animationDuration = 1000;
    sales.borderColor = Qt::transparent;
    // The model's theme is never set: the chart follows the screen's colours. The error bars
    // stand over the same records.
    chart::CartesianSeries errors(chart::SeriesType::ErrorBar);
    errors.name = QStringLiteral("Error");
    errors.bind(chartData_).x([](const SalesData& d, int) { return d.x; }).y([](const SalesData& d, int) {
      return d.y;
    });
    errors.errorBarType = errorBarType_;
    errors.direction = direction_;
    errors.errorBarMode = drawingMode_;
    errors.verticalErrorValue = verticalErrorValue_;
    errors.horizontalErrorValue = horizontalErrorValue_;
    errors.verticalPositiveErrorValue = verticalPositiveErrorValue_;
    errors.verticalNegativeErrorValue = verticalNegativeErrorValue_;
    errors.horizontalPositiveErrorValue = horizontalPositiveErrorValue_;
    errors.horizontalNegativeErrorValue = horizontalNegativeErrorValue_;
    errors.color = QColor(0x757575);
    // The error points repeat the x and y of the scatter points, so a tooltip here would give the
    // sales value twice.
    errors.enableTooltip = false;
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // The range leaves room for the bars: the lowest value 20 less 3 is 17, and the highest 41
    // plus 3 is 44.
    c.primaryYAxis.minimum = 15;
    c.primaryYAxis.maximum = 45;
    c.primaryYAxis.interval = 5;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    // Moving avoids copying the two series; neither local may be read once moved.
    c.series.push_back(std::move(sales));
    c.series.push_back(std::move(errors));
    c.tooltip = tooltipBehavior_;
    return c;
  }

 private:
  double verticalErrorValue_ = 0, horizontalErrorValue_ = 0;
  double verticalPositiveErrorValue_ = 0, verticalNegativeErrorValue_ = 0;
  double horizontalPositiveErrorValue_ = 0, horizontalNegativeErrorValue_ = 0;
  QStringList directions_, types_, modes_;
  chart::ErrorBarMode drawingMode_ = chart::ErrorBarMode::Vertical;
  chart::ErrorBarType errorBarType_ = chart::ErrorBarType::Fixed;
  chart::ErrorBarDirection direction_ = chart::ErrorBarDirection::Both;
  chart::TooltipBehavior tooltipBehavior_;
  std::vector<SalesData> chartData_;
};

}  // namespace
}  // namespace error_bar_sample

std::unique_ptr<SampleViewState> ErrorBarDefault::createState() {
  return std::make_unique<error_bar_sample::ErrorBarDefaultState>();
}
