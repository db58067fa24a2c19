/*
 * Feeds the shared sales chart from arrays written in the code. The state turns them into dated
 * records once in initState and keeps one trackball, which is passed to the chart at each build.
 * Two lines then read different price members of the same records, and dispose empties the list
 * before the base class shuts down.
 */
#include "samples/chart/cartesian_charts/data_source/list.h"

#include "samples/chart/cartesian_charts/data_source/sales_chart.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace local_data_sample {
namespace {

// salesLine takes pointers to a QDateTime and a double member, so these types have to stay.
struct ChartData {
  QDateTime x;
  double y1 = 0;
  double y2 = 0;
};

class LocalDataState : public CartesianSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    const double productA[] = {82, 86.5, 84, 91, 94.5, 89, 97, 101, 98.5, 104, 107};
    const double productB[] = {76, 79, 85.5, 83, 88, 92.5, 90, 95, 99, 96.5, 102};
    // Eleven passes match both arrays: 2010 pairs 82 with 76, and 2020 pairs 107 with 102.
    for (int i = 0; i < 11; ++i) chartData_.push_back({localDateTime(2010 + i, 1, 1), productA[i], productB[i]});
    trackballBehavior_ = salesTrackball();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultLineChart(); }

 private:
  chart::CartesianChart buildDefaultLineChart() {
    chart::CartesianChart c = salesChart(trackballBehavior_);
    c.series = getDefaultLineSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultLineSeries() {
    return {salesLine(QStringLiteral("Product A"), chartData_, &ChartData::x, &ChartData::y1),
            salesLine(QStringLiteral("Product B"), chartData_, &ChartData::x, &ChartData::y2)};
  }

  std::vector<ChartData> chartData_;
  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace local_data_sample

std::unique_ptr<SampleViewState> LocalData::createState() {
  return std::make_unique<local_data_sample::LocalDataState>();
}
