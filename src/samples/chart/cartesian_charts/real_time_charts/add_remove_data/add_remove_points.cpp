/*
 * Draws a line chart with two buttons that add a point at its end or take the last one away. A
 * click changes the rows through a free function, which returns a description of the change; the
 * state passes this to the series controller, so the chart is updated without a rebuild. The row
 * list and the counter must change together, since the counter is the x value of the next point.
 */
#include "samples/chart/cartesian_charts/real_time_charts/add_remove_data/add_remove_points.h"

#include <QToolButton>
#include <chart/series/chart_series_controller.h>
#include <random>

#include "app/ui/icons/icon_font.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/floating_button_row.h"

namespace add_remove_points_sample {
namespace {

constexpr char32_t kAddCircleIcon = 0xe147;
constexpr char32_t kRemoveCircleIcon = 0xe15c;

// Includes min but not max: 10 and 100 give values from 10 to 99. Max must be greater than min, or
// the distribution's range is invalid.
int getRandomInt(int min, int max) {
  std::random_device entropy;
  std::mt19937 generator(entropy());
  return min + std::uniform_int_distribution<int>(0, max - min - 1)(generator);
}

class LiveVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    const int ys[] = {10, 13, 80, 30, 72, 19, 30, 92, 48, 20, 51};
    for (int x = 0; x < 11; ++x) chartData_.push_back({.x = x, .y = ys[x]});
    // The x values 0 to 10 are taken, so 11 is next; this must match the number of starting
    // points.
    count_ = 11;
    CartesianSampleState::initState();
  }
  // With the controller gone, a later change has no chart to report to.
  void dispose() override {
    chartData_.clear();
    seriesController_.reset();
    CartesianSampleState::dispose();
  }

  // A white screen: the chart, and the two buttons floating at its bottom corner.
  QWidget* build() override {
    QWidget* screen = CartesianSampleState::build();
    // The buttons are made and connected once, however often build runs; a second connection would
    // add two points per click. If the row is destroyed, the QPointer turns null and the next
    // build makes it again.
    if (!buttons_) {
      paintWhite(screen);
      buttons_ = new FloatingButtonRow(QSize(100, 50), screen);
      // Read only when the buttons are made, so existing buttons keep their colour if the model's
      // changes later.
      const QColor blue = model().buttonColor;
      connect(
          buttons_->addIconButton(IconFont::icon(kAddCircleIcon, blue), QSize(45, 50), 40, QStringLiteral("addPoint")),
          &QToolButton::clicked, this, [this] { addPoint(); });
      connect(buttons_->addIconButton(IconFont::icon(kRemoveCircleIcon, blue), QSize(45, 50), 40,
                                      QStringLiteral("removePoint"), 10),
              &QToolButton::clicked, this, [this] { removePoint(); });
    }
    return screen;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildAddRemovePointsChart(); }
  QMargins padding() const override { return {5, 0, 5, 40}; }

 private:
  chart::CartesianChart buildAddRemovePointsChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The screen is white in either theme; the chart is drawn as on white.
    c.backgroundColor = Qt::white;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getAddRemovePointSeries());
    return c;
  }

  chart::CartesianSeries getAddRemovePointSeries() {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return d.x.toNumber(); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    s.animationDuration = 0;
    // The controller exists only once the chart has created the series' renderer, so it is stored
    // from this callback.
    s.onRendererCreated = [this](chart::ChartSeriesController controller) { seriesController_ = controller; };
    return s;
  }

  // No rebuild: the chart hears of the change through the controller, once it has one.
  void addPoint() { tell(addDataPoint(chartData_, count_)); }
  void removePoint() {
    // No change is returned when only one point is left, and then the chart is told nothing.
    if (const auto change = removeDataPoint(chartData_, count_)) tell(*change);
  }
  // Without a controller the message is dropped, but the rows have already changed.
  void tell(const Change& change) {
    if (seriesController_) seriesController_->updateDataSource(change.added, change.removed, change.updated);
  }

  std::vector<ChartSampleData> chartData_;
  int count_ = 0;
  std::optional<chart::ChartSeriesController> seriesController_;
  QPointer<FloatingButtonRow> buttons_;
};

}  // namespace

// Appends a point at x = count and then raises count. From the starting state, x is 11, the
// reported index is 11 and count becomes 12.
Change addDataPoint(std::vector<ChartSampleData>& chartData, int& count) {
  chartData.push_back({.x = count, .y = getRandomInt(10, 100)});
  count = count + 1;
  return {{int(chartData.size()) - 1}, {}, {}};
}

// Drops the last point and lowers count, so the next added point takes the same x again. The last
// remaining point is never removed: with one row or none, nothing changes and the result is empty.
std::optional<Change> removeDataPoint(std::vector<ChartSampleData>& chartData, int& count) {
  if (chartData.size() <= 1) return std::nullopt;
  chartData.pop_back();
  count = count - 1;
  const int last = int(chartData.size()) - 1;
  return Change{{}, {last}, {last}};
}

}  // namespace add_remove_points_sample

std::unique_ptr<SampleViewState> AddDataPoints::createState() {
  return std::make_unique<add_remove_points_sample::LiveVerticalState>();
}
