/*
 * Shows a fixed set of values until the floating button is pressed, then replaces the whole list
 * with random ones and asks for a rebuild. The chart is made anew from the list in each build, so
 * the click handler has to change the data before it calls setState. One random generator lives as
 * long as the state and is seeded when the state is set up.
 */
#include "samples/chart/cartesian_charts/real_time_charts/update_data_source.h"

#include <random>
#include "ui/floating_action_button.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "app/ui/icons/icon_font.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace update_data_source_sample {
namespace {

constexpr char32_t kRefreshIcon = 0xe5d5;

class LiveVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {{.x = 1, .y = 30}, {.x = 3, .y = 13}, {.x = 5, .y = 80}, {.x = 7, .y = 30}, {.x = 9, .y = 72}};
    // Seeded once here; each press then carries on the same sequence, which ties the generator to
    // the state and makes initState a must before the first press.
    random_.seed(std::random_device()());
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

  // A white screen: the chart, and the refresh button floating at its bottom corner.
  QWidget* build() override {
    QWidget* screen = CartesianSampleState::build();
    // Later builds skip this block, so the click is connected once per button. The pointer becomes
    // null if the button is destroyed, and the next build then makes another on its screen.
    if (!refresh_) {
      paintWhite(screen);
      refresh_ =
          new ui::FloatingActionButton(IconFont::icon(kRefreshIcon, Qt::white), QStringLiteral("Refresh"), screen);
      refresh_->setObjectName(QStringLiteral("refreshData"));
      QPalette blue = refresh_->palette();
      // The colour is set on a copy of the button's own palette, so its other colours stay as they
      // were.
      blue.setColor(QPalette::Highlight, model().buttonColor);
      refresh_->setPalette(blue);
      connect(refresh_, &QToolButton::clicked, this, [this] {
        chartData_ = {};
        chartData_ = getChartData();
        setState();
      });
    }
    return screen;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildUpdateDataSourceChart(); }
  // The bottom margin leaves room for the floating button.
  QMargins padding() const override { return {5, 15, 5, 60}; }

 private:
  chart::CartesianChart buildUpdateDataSourceChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The screen is white in either theme; the chart is drawn as on white.
    c.backgroundColor = Qt::white;
    // The records sit at odd x from 1 to 9; starting at 0 with steps of 1 gives the even positions
    // between them their place on the axis too.
    c.primaryXAxis.minimum = 0;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.minorGridLines.width = 0;
    c.primaryYAxis.rangePadding = chart::RangePadding::Additional;
    c.series.push_back(getUpdateDataSourceSeries());
    return c;
  }

  chart::CartesianSeries getUpdateDataSourceSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return d.x.toNumber(); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.dataLabel.visible = true;
    return s;
  }

  std::vector<ChartSampleData> getChartData() {
    std::vector<ChartSampleData> data;
    // The x values repeat those of the starting list, so a press changes heights and leaves the
    // columns where they are.
    for (int x : {1, 3, 5, 7, 9}) data.push_back({.x = x, .y = getRandomInt(10, 100)});
    return data;
  }

  // max is excluded: with 10 and 100 the draw is 0 to 89 and the result 10 to 99. max must be
  // greater than min.
  int getRandomInt(int min, int max) { return min + std::uniform_int_distribution<int>(0, max - min - 1)(random_); }

  std::vector<ChartSampleData> chartData_;
  std::mt19937 random_;
  QPointer<ui::FloatingActionButton> refresh_;
};

}  // namespace
}  // namespace update_data_source_sample

std::unique_ptr<SampleViewState> UpdateDataSource::createState() {
  return std::make_unique<update_data_source_sample::LiveVerticalState>();
}
