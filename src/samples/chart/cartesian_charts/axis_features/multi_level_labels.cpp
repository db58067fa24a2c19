/*
 * Plots monthly highs and lows as two splines and groups the months below the axis in two tiers,
 * seasons and a whole year. initState() fills the rows and the group labels, buildChart() puts
 * both into a new chart, and dispose() empties them. The groups find their place by month name, so
 * the rows and the labels must use the same spelling.
 */
#include "samples/chart/cartesian_charts/axis_features/multi_level_labels.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace multi_level_labels_sample {
namespace {

class MultiLevelLabelsSampleState : public CartesianSampleState {
 public:
  void initState() override {
    const char* months[] = {"Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};
    const double low[] = {18.5, 20.2, 20.1, 18.8, 16, 12.7, 10.9, 9.6, 10, 12.4, 14.6, 16.7};
    const double high[] = {24.9, 26.1, 25.5, 24.2, 21.8, 19.2, 16.8, 16.4, 17.5, 20, 21.9, 23.2};
    // The three arrays are matched by index and must stay equally long. Rows are appended, so
    // chartData_ has to be empty beforehand. Starting with December keeps its season together as
    // one run, Dec to Feb.
    for (int i = 0; i < 12; ++i) chartData_.push_back({.x = months[i], .low = low[i], .high = high[i]});
    // Each entry holds the first month, the last month, the text and the tier. The four seasons
    // share tier 0 without overlapping; the year spans Dec to Nov, the full axis, and so needs a
    // tier of its own.
    multiLevelLabels_ = {{QStringLiteral("Dec"), QStringLiteral("Feb"), QStringLiteral("Summer"), 0},
                         {QStringLiteral("Mar"), QStringLiteral("May"), QStringLiteral("Autumn"), 0},
                         {QStringLiteral("Jun"), QStringLiteral("Aug"), QStringLiteral("Winter"), 0},
                         {QStringLiteral("Sep"), QStringLiteral("Nov"), QStringLiteral("Spring"), 0},
                         {QStringLiteral("Dec"), QStringLiteral("Nov"), QStringLiteral("Year - 2020"), 1}};
    selectedMultilevelBorderType_ = chart::AxisBorderType::Rectangle;
    isAxisBorderEnabled_ = true;
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    multiLevelLabels_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override {
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y"));
    // The assignment yields the chart's own axis, so x refers to c.primaryXAxis and the settings
    // below change the chart directly, not a copy.
    chart::Axis& x = c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    x.interval = 1;
    x.axisLine.width = 0;
    x.majorTickLines.size = 0;
    x.majorTickLines.width = 1;
    x.majorGridLines.width = 0;
    // The flag governs just the border of the axis itself; the border around the group labels is
    // set in either case.
    if (isAxisBorderEnabled_) x.border = {1, {}, chart::AxisBorderType::Rectangle};
    x.multiLevelLabelBorder = {1, {}, selectedMultilevelBorderType_};
    x.multiLevelLabels = multiLevelLabels_;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    // The fixed range leaves room around the data, which runs from 9.6 to 26.1.
    c.primaryYAxis.minimum = 5;
    c.primaryYAxis.maximum = 30;
    c.primaryYAxis.interval = 5;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultDateTimeSeries();
    return c;
  }

 private:
  std::vector<chart::CartesianSeries> getDefaultDateTimeSeries() {
    // Builds both series from the same rows, with the member pointer choosing the high or the low
    // column.
    const auto spline = [this](const QString& name, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    return {spline(QStringLiteral("High"), &ChartSampleData::high),
            spline(QStringLiteral("Low"), &ChartSampleData::low)};
  }

  std::vector<ChartSampleData> chartData_;
  std::vector<chart::MultiLevelLabel> multiLevelLabels_;
  chart::AxisBorderType selectedMultilevelBorderType_ = chart::AxisBorderType::Rectangle;
  bool isAxisBorderEnabled_ = false;
};

}  // namespace
}  // namespace multi_level_labels_sample

std::unique_ptr<SampleViewState> MultiLevelLabelsSample::createState() {
  return std::make_unique<multi_level_labels_sample::MultiLevelLabelsSampleState>();
}
