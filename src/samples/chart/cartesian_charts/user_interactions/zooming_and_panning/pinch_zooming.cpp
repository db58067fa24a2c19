/*
 * Fills an area chart with 326 generated records and lets the user pinch and pan it along the x
 * axis. initState picks the zoom mode, key and anchor setting and generates the data before the
 * base class initialises. buildChart creates a new chart and zoom behaviour from those fields, but
 * the series shares the one vector of records.
 */
#include "samples/chart/cartesian_charts/user_interactions/zooming_and_panning/pinch_zooming.h"

#include <QLinearGradient>
#include <chart/view/chart_view.h>
#include <cmath>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace pinch_zooming_sample {
namespace {

class DefaultPanningState : public CartesianSampleState {
 public:
  void initState() override {
    zoomModeType_ = chart::ZoomMode::X;
    chartKey_ = QStringLiteral("pinch_zooming");
    enableAnchor_ = true;
    getDateTimeData();
    CartesianSampleState::initState();
  }

  // Record i: day i of the month i months after April 1950 (days past a month's end carry on).
  void getDateTimeData() {
    // A new vector replaces the old one instead of being refilled, so a series still bound to the
    // earlier records keeps them unchanged.
    randomData_ = std::make_shared<std::vector<ChartSampleData>>();
    for (int i = 0; i < 326; ++i) {
      ChartSampleData d;
      // The month isn't reduced to 1 to 12: i = 9 passes month 13, which stands for January 1951.
      d.x = localDateValue(1950, 4 + i, i);
      d.y = valueOf(i);
      randomData_->push_back(d);
    }
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultPanningChart(); }

 private:
  // The values the sample states, and a slow wave strictly between its lowest and highest elsewhere.
  static double valueOf(int i) {
    switch (i) {
      case 0: return 80.7;
      case 1: return 80.2;
      case 2: return 79.3;
      case 3: return 78.6;
      case 31: return 81.1;
      case 32: return 80.3;
      case 219: return 74.1;
      case 320: return 83.1;
      case 325: return 82.0;
      default: break;
    }
    // Two sine waves and a slight rise that is zero at i = 160. There the sum is about 78.6 + 2.06
    // - 0.86 = 79.8.
    const double wave = 78.6 + 2.6 * std::sin(i * 0.045) + 1.4 * std::sin(i * 0.31) + (i - 160) * 0.006;
    // The bounds lie one tenth inside 74.1 at record 219 and 83.1 at record 320, so those stay the
    // extremes. Rounding to tenths can't cross them.
    return std::round(qBound(74.2, wave, 83.0) * 10) / 10;
  }

  chart::CartesianChart buildDefaultPanningChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.key = chartKey_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.name = QStringLiteral("X-Axis");
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.anchorRangeToVisiblePoints = enableAnchor_;
    c.series.push_back(getDefaultPanningSeries());
    chart::ZoomPanBehavior zoom;
    zoom.enablePinching = true;
    zoom.enablePanning = true;
    zoom.zoomMode = zoomModeType_;
    zoom.maximumZoomLevel = 0.01;
    c.zoomPanBehavior = zoom;
    return c;
  }

  chart::CartesianSeries getDefaultPanningSeries() {
    chart::CartesianSeries s(chart::SeriesType::Area);
    // Converting to a pointer to const shares ownership, so the records live as long as the series
    // needs them, and it can't change them.
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(randomData_))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    // Runs from y 1 up to y 0, so the first, palest stop lies at the bottom.
    QLinearGradient fill(0.5, 1, 0.5, 0);
    fill.setStops({{0.0, QColor(0xE0F2F1)}, {0.4, QColor(0x80CBC4)}, {1.0, QColor(0x009688)}});
    s.gradient = fill;
    return s;
  }

  chart::ZoomMode zoomModeType_ = chart::ZoomMode::X;
  QString chartKey_;
  bool enableAnchor_ = false;
  std::shared_ptr<std::vector<ChartSampleData>> randomData_;
};

}  // namespace
}  // namespace pinch_zooming_sample

std::unique_ptr<SampleViewState> DefaultPanning::createState() {
  return std::make_unique<pinch_zooming_sample::DefaultPanningState>();
}
