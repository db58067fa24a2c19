/*
 * Shows a spline area that loads more points when the user swipes past the end of the x axis. The
 * chart asks for an indicator, which starts a one-second timer; the timer's callback appends four
 * points, reports them through the series controller and deletes the indicator. The range callback
 * then puts back the window recorded before the load. Flags carry the state between these
 * callbacks, so the load has to set its flag before it tells the controller.
 */
#include "samples/chart/cartesian_charts/infinite_scrolling.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <chart/series/chart_series_controller.h>
#include <chart/view/chart_view.h>
#include <random>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_timer.h"

namespace infinite_scrolling_sample {
namespace {

chart::TextStyle labelStyle() {
  chart::TextStyle s;
  s.fontFamily = QStringLiteral("Roboto");
  s.fontSize = 12;
  s.fontWeight = QFont::Normal;
  return s;
}

class InfiniteScrollingState : public CartesianSampleState {
 public:
  InfiniteScrollingState() : timer_(new SampleTimer(this)) {}

  // The nine starting points and all flags are set before the base state starts, so they are in
  // place for whatever it builds.
  void initState() override {
    initializeVariables();
    CartesianSampleState::initState();
  }

  // The pending timer callback uses this state, so it is cancelled before the base is torn down;
  // the controller is let go first.
  void dispose() override {
    seriesController_.reset();
    timer_->cancel();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildInfiniteScrollingChart(); }

 private:
  void initializeVariables() {
    chartData_.clear();
    const int ys[] = {326, 416, 290, 70, 500, 416, 290, 120, 500};
    for (int i = 0; i < 9; ++i) {
      ChartSampleData d;
      d.xValue = i;
      d.y = ys[i];
      chartData_.push_back(d);
    }
    isLoadMoreView_ = false;
    isNeedToUpdateView_ = false;
    isDataUpdated_ = true;
    zoomPanBehavior_ = chart::ZoomPanBehavior();
    zoomPanBehavior_.enablePanning = true;
    globalKey_ = 0;
  }

  chart::CartesianChart buildInfiniteScrollingChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The counter gives each built chart a key of its own: "infinite_scrolling 1", then
    // "infinite_scrolling 2".
    c.key = QStringLiteral("infinite_scrolling %1").arg(++builds_);
    c.zoomPanBehavior = zoomPanBehavior_;
    c.onActualRangeChanged = [this](chart::ActualRangeChangedArgs& args) { rangeChanged(args); };
    c.loadMoreIndicatorBuilder = [this](chart::ChartSwipeDirection d) { return getloadMoreIndicatorBuilder(d); };
    chart::Axis& x = c.primaryXAxis;
    x.name = QStringLiteral("XAxis");
    x.interval = 2;
    x.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    x.majorGridLines.width = 0;
    x.enableAutoIntervalOnZooming = false;
    x.labelStyle = labelStyle();
    // Keeps the text before the first dot, so "4.5" is drawn as "4"; a label without a dot stays
    // whole.
    x.onLabelRender = [](chart::AxisLabelArgs& args) { args.text = args.text.section(QLatin1Char('.'), 0, 0); };
    chart::Axis& y = c.primaryYAxis;
    y.axisLine.width = 0;
    y.majorTickLines.color = Qt::transparent;
    y.labelStyle = labelStyle();
    c.series = getSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getSeries() {
    chart::CartesianSeries s(chart::SeriesType::SplineArea);
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    // The top byte is the alpha: 0x99 is 153 of 255, so the fill is 60 percent opaque, while the
    // border below is fully opaque.
    s.color = QColor::fromRgba(0x994B87B9);
    s.borderColor = QColor(0x4B87B9);
    s.borderWidth = 2;
    s.onRendererCreated = [this](chart::ChartSeriesController controller) { seriesController_ = controller; };
    return {s};
  }

  // Keeps the window that showed before points were added.
  void rangeChanged(chart::ActualRangeChangedArgs& args) {
    if (args.orientation == Qt::Horizontal) {
      // Puts back the last recorded window only on the first range change after a load; both
      // values must have been recorded by an earlier horizontal change. The lines below then
      // record whichever window is in force.
      if (isLoadMoreView_ && visibleMin_ && visibleMax_) args.visibleMin = *visibleMin_, args.visibleMax = *visibleMax_;
      visibleMin_ = args.visibleMin;
      visibleMax_ = args.visibleMax;
    }
    isLoadMoreView_ = false;
  }

  // Only a swipe at the end loads data; any other direction gets no widget and leaves the flags
  // alone.
  QWidget* getloadMoreIndicatorBuilder(chart::ChartSwipeDirection direction) {
    if (direction != chart::ChartSwipeDirection::End) return nullptr;
    isNeedToUpdateView_ = true;
    ++globalKey_;
    return buildIndicator();
  }

  // The indicator's build: while an update is due, the loading indicator, and the delayed update
  // started (the first one pending stands); otherwise nothing.
  QWidget* buildIndicator() {
    if (!isNeedToUpdateView_) return nullptr;
    // A second swipe within the second builds a new indicator but does not restart the timer, so
    // the two swipes together add four points, not eight.
    if (!timer_->isPending()) timer_->restartAfter(1000, [this] { updateView(); });
    isDataUpdated_ = true;
    auto* indicator = new QWidget();
    indicator->setObjectName(QStringLiteral("loadMoreIndicator"));
    auto* layout = new QVBoxLayout(indicator);
    auto* spinner = new QProgressBar(indicator);
    // An equal minimum and maximum of 0 makes Qt show a busy bar without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(120);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    indicatorKey_ = globalKey_;
    indicator_ = indicator;
    return indicator;
  }

  // Runs when the timer fires. The isDataUpdated_ flag is raised by each built indicator and
  // lowered here, so a load needs a new indicator before it can happen again.
  void updateView() {
    isNeedToUpdateView_ = false;
    if (isDataUpdated_) {
      updateData();
      isDataUpdated_ = false;
    }
    // The indicator built for the latest swipe gives way to nothing.
    if (indicator_ && indicatorKey_ == globalKey_) delete indicator_.data();
  }

  // Continues x from the last point, so the data must not be empty: after the starting x values 0
  // to 8 the first load adds 9 to 12.
  void updateData() {
    for (int i = 0; i < 4; ++i) {
      std::random_device entropy;
      std::mt19937 generator(entropy());
      const int r = std::uniform_int_distribution<int>(0, 599)(generator);
      ChartSampleData d;
      d.xValue = int(chartData_.back().xValue.toNumber()) + 1;
      // Draws below 50 are replaced by 95, so 30 becomes 95 and 50 stays 50; y lies between 50 and
      // 599.
      d.y = r >= 50 ? r : 95;
      chartData_.push_back(d);
    }
    isLoadMoreView_ = true;
    if (seriesController_) seriesController_->updateDataSource(getIndexes());
  }

  // The positions of the four points just appended: 13 points give 9, 10, 11 and 12. The 4 must
  // match the loop count in updateData.
  std::vector<int> getIndexes() const {
    const int n = int(chartData_.size());
    return {n - 4, n - 3, n - 2, n - 1};
  }

  SampleTimer* timer_;
  std::vector<ChartSampleData> chartData_;
  bool isLoadMoreView_ = false;
  bool isNeedToUpdateView_ = false;
  bool isDataUpdated_ = true;
  chart::ZoomPanBehavior zoomPanBehavior_;
  int globalKey_ = 0;
  int indicatorKey_ = -1;
  // The QPointer turns null if the widget is destroyed elsewhere, so updateView cannot delete it
  // twice.
  QPointer<QWidget> indicator_;
  std::optional<chart::ChartSeriesController> seriesController_;
  // Empty until the first horizontal range change.
  std::optional<double> visibleMin_, visibleMax_;
  int builds_ = 0;
};

}  // namespace
}  // namespace infinite_scrolling_sample

std::unique_ptr<SampleViewState> InfiniteScrolling::createState() {
  return std::make_unique<infinite_scrolling_sample::InfiniteScrollingState>();
}
