/*
 * Draws a line through six random values on a date-time axis. initState() makes seven lists, with
 * points spaced from years down to milliseconds, and points current_ at the yearly one;
 * buildChart() plots the list that current_ names, with intervalType_ as the axis unit. The values
 * are drawn once in initState(), so building the chart again does not change them.
 */
#include "samples/chart/cartesian_charts/axis_features/interval_type.h"

#include <random>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace interval_type_sample {
namespace {

// A whole number from min up to max - 1, from a new generator seeded afresh on every call.
int getRandomInt(int min, int max) {
  std::random_device entropy;
  std::mt19937 generator(entropy());
  // The distribution includes both its ends, hence the - 1: for 15 and 95 it yields 0 to 79,
  // giving 15 to 94. max must be greater than min, or the distribution's range would be invalid.
  return min + std::uniform_int_distribution<int>(0, max - min - 1)(generator);
}

class IntervalTypeState : public CartesianSampleState {
 public:
  void initState() override {
    intervalType_ = chart::DateIntervalType::Years;
    // Stores the random number in yValue, the field that the series accessor reads back.
    const auto point = [](const QDateTime& t, int min, int max) {
      return ChartSampleData{.x = boxstore::DateTime{double(t.toMSecsSinceEpoch()), false, false},
                             .yValue = getRandomInt(min, max)};
    };
    // Paired by index: 2015 gets a value from 15 to 94, 2016 one from 5 to 74.
    const int yearLows[] = {15, 5, 5, 5, 5, 5}, yearHighs[] = {95, 75, 95, 85, 95, 95};
    for (int i = 0; i < 6; ++i) years_.push_back(point(localDateTime(2015 + i, 1, 1), yearLows[i], yearHighs[i]));
    // Months run 1, 5, 9, 13, 17, 21, so this counts on localDateTime() to carry the excess into
    // the next year; 21 then means September 2016. The loops below pass days, minutes, seconds and
    // milliseconds beyond their usual limits in the same way.
    for (int i = 0; i < 6; ++i) months_.push_back(point(localDateTime(2015, 1 + 4 * i, 1), 5, 95));
    for (int i = 0; i < 6; ++i) days_.push_back(point(localDateTime(2015, 1, 30 + i), 5, 95));
    // Six points across midnight: 23:00, then hour 24 with minute 59, which stands for 00:59 on 2
    // January, then 1:00 to 4:00.
    hours_.push_back(point(localDateTime(2015, 1, 1, 23), 5, 95));
    hours_.push_back(point(localDateTime(2015, 1, 1, 24, 59), 5, 95));
    for (int h = 1; h <= 4; ++h) hours_.push_back(point(localDateTime(2015, 1, 2, h), 5, 95));
    for (int i = 0; i < 6; ++i) minutes_.push_back(point(localDateTime(2015, 1, 1, 10, 58 + i), 5, 95));
    for (int i = 0; i < 6; ++i) seconds_.push_back(point(localDateTime(2015, 1, 1, 14, 58, 58 + i), 5, 95));
    for (int i = 0; i < 6; ++i) milliseconds_.push_back(point(localDateTime(2015, 1, 1, 1, 1, 58, 998 + i), 5, 95));
    selectedIntervalType_ = QStringLiteral("years");
    current_ = &years_;
    CartesianSampleState::initState();
  }
  void dispose() override {
    for (auto* list : {&years_, &months_, &days_, &hours_, &minutes_, &seconds_, &milliseconds_}) list->clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultDateTimeAxisChart(); }

 private:
  chart::CartesianChart buildDefaultDateTimeAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.intervalType = intervalType_;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultDateTimeSeries());
    return c;
  }

  chart::CartesianSeries getDefaultDateTimeSeries() {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(*current_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    return s;
  }

  chart::DateIntervalType intervalType_ = chart::DateIntervalType::Years;
  QString selectedIntervalType_;
  std::vector<ChartSampleData> years_, months_, days_, hours_, minutes_, seconds_, milliseconds_;
  // Points into this same object and must stay in step with intervalType_, so that the axis unit
  // suits the spacing of the plotted points.
  std::vector<ChartSampleData>* current_ = &years_;
};

}  // namespace
}  // namespace interval_type_sample

std::unique_ptr<SampleViewState> IntervalType::createState() {
  return std::make_unique<interval_type_sample::IntervalTypeState>();
}
