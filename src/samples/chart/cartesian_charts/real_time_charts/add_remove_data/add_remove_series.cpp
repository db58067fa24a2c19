/*
 * Keeps the chart's lines as a list of ready-made series in the state, and each build copies that
 * list into a fresh chart. The base state's build makes the screen and gets the chart through
 * buildChart; on the first pass the buttons are laid over it. A click changes the list and then
 * calls setState, so the new number of lines shows with the rebuild that follows. Each series
 * shares ownership of its points, which lets an added line live on after the function that made it
 * returns.
 */
#include "samples/chart/cartesian_charts/real_time_charts/add_remove_data/add_remove_series.h"

#include <QToolButton>
#include <random>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/ui/icons/icon_font.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/floating_button_row.h"

namespace add_remove_series_sample {
namespace {

constexpr char32_t kAddCircleIcon = 0xe147;
constexpr char32_t kRemoveCircleIcon = 0xe15c;

using Points = std::vector<ChartSampleData>;

// Taking a shared pointer lets the points outlive the caller's local variable: secondData and the
// points of addSeries have no other owner once those functions end.
chart::CartesianSeries lineOver(std::shared_ptr<const Points> points) {
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.bind(std::move(points))
      .x([](const ChartSampleData& d, int) { return d.x.toNumber(); })
      .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
  return s;
}

class LiveVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    const int first[] = {10, 13, 20, 10, 32, 19}, second[] = {22, 22, 53, 28, 39, 48};
    chartData_ = std::make_shared<Points>();
    auto secondData = std::make_shared<Points>();
    for (int x = 0; x < 6; ++x) {
      chartData_->push_back({.x = x, .y = first[x]});
      secondData->push_back({.x = x, .y = second[x]});
    }
    // The series are made once here and not in buildChart, so lines added or removed by the
    // buttons survive a rebuild.
    series_ = {lineOver(chartData_), lineOver(secondData)};
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_->clear();
    series_.clear();
    CartesianSampleState::dispose();
  }

  // A white screen: the chart, and the two buttons floating at its bottom corner.
  QWidget* build() override {
    QWidget* screen = CartesianSampleState::build();
    // Build runs again after each click. The pointer turns null by itself if the row is destroyed,
    // so one screen gets one row and one set of connections, while a new screen gets its own.
    if (!buttons_) {
      paintWhite(screen);
      buttons_ = new FloatingButtonRow(QSize(110, 50), screen);
      const QColor blue = model().buttonColor;
      connect(
          buttons_->addIconButton(IconFont::icon(kAddCircleIcon, blue), QSize(50, 50), 50, QStringLiteral("addSeries")),
          &QToolButton::clicked, this, [this] {
            addSeries();
            setState();
          });
      connect(buttons_->addIconButton(IconFont::icon(kRemoveCircleIcon, blue), QSize(50, 50), 50,
                                      QStringLiteral("removeSeries"), 10),
              &QToolButton::clicked, this, [this] {
                removeSeries();
                setState();
              });
    }
    return screen;
  }

 protected:
  chart::CartesianChart buildChart() override { return getAddRemoveSeriesChart(); }
  QMargins padding() const override { return {5, 0, 5, 45}; }

 private:
  chart::CartesianChart getAddRemoveSeriesChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The screen is white in either theme; the chart is drawn as on white.
    c.backgroundColor = Qt::white;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = series_;
    return c;
  }

  // Seven points from 10 to 49, keyed by the number of series before it.
  void addSeries() {
    auto points = std::make_shared<Points>();
    // The draw is from 0 to 39 with both ends included, so y runs from 10 to 49.
    for (int x = 0; x < 7; ++x) {
      std::random_device entropy;
      std::mt19937 generator(entropy());
      points->push_back({.x = x, .y = 10 + std::uniform_int_distribution<int>(0, 39)(generator)});
    }
    chart::CartesianSeries s = lineOver(std::move(points));
    // The key must be taken before the push. With the two starting lines the first added one gets
    // "2" and the next "3"; removing the last and adding again gives "3" once more, so no two
    // added lines in the list share a key.
    s.key = QString::number(series_.size());
    series_.push_back(std::move(s));
  }

  void removeSeries() {
    // The starting lines can go too, down to an empty list; a further press then changes nothing.
    if (!series_.empty()) series_.pop_back();
  }

  std::shared_ptr<Points> chartData_;
  std::vector<chart::CartesianSeries> series_;
  QPointer<FloatingButtonRow> buttons_;
};

}  // namespace
}  // namespace add_remove_series_sample

std::unique_ptr<SampleViewState> AddSeries::createState() {
  return std::make_unique<add_remove_series_sample::LiveVerticalState>();
}
