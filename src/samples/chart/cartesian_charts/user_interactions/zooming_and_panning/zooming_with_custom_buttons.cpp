/*
 * Shows a line chart that the user can zoom and pan on both axes. initState fills the two fields
 * of the state, the zoom settings and the point list, before the base class starts up. Each
 * buildChart call then makes a new chart, copies the settings into it and binds the points to its
 * single line series. The page around the chart is painted white to match the chart's own
 * background.
 */
#include "samples/chart/cartesian_charts/user_interactions/zooming_and_panning/zooming_with_custom_buttons.h"

#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace zooming_with_custom_buttons_sample {
namespace {

class ButtonZoomingState : public CartesianSampleState {
 public:
  void initState() override {
    zoomPan_ = chart::ZoomPanBehavior();
    zoomPan_.enableDoubleTapZooming = true;
    zoomPan_.enablePinching = true;
    zoomPan_.enableSelectionZooming = true;
    zoomPan_.enablePanning = true;
    zoomPan_.zoomMode = chart::ZoomMode::XY;
    zoomPan_.maximumZoomLevel = 0.01;
    // The x values do not rise throughout: 41.5 comes before 41.2, and the records keep this
    // order.
    const std::pair<double, int> points[] = {
        {1.5, 21},   {2.2, 24},   {3.32, 36},  {4.56, 38},  {5.87, 54}, {6.8, 57},   {8.5, 70},   {9.5, 21},
        {10.2, 24},  {11.32, 36}, {14.56, 38}, {15.87, 54}, {16.8, 57}, {18.5, 23},  {21.5, 21},  {22.2, 24},
        {23.32, 36}, {24.56, 32}, {25.87, 54}, {26.8, 12},  {28.5, 54}, {30.2, 24},  {31.32, 36}, {34.56, 38},
        {35.87, 14}, {36.8, 57},  {38.5, 70},  {41.5, 21},  {41.2, 24}, {43.32, 36}, {44.56, 21}, {45.87, 54},
        {46.8, 57},  {48.5, 54},  {49.56, 38}, {49.87, 14}, {51.8, 57}, {54.5, 32},  {55.5, 21},  {57.2, 24},
        {59.32, 36}, {60.56, 21}, {62.87, 54}, {63.8, 23},  {65.5, 54}};
    // The loop below appends, so without this clear a second initState would leave 90 points
    // instead of 45.
    zoomData_.clear();
    for (const auto& [x, y] : points) {
      ChartSampleData d;
      d.x = x;
      d.y = y;
      zoomData_.push_back(d);
    }
    // Runs last, so whatever the base class does here finds the settings and the points ready.
    CartesianSampleState::initState();
  }
  void dispose() override {
    zoomData_.clear();
    CartesianSampleState::dispose();
  }

  // The base class makes the page; it is repainted on each build, so a rebuilt page is white too.
  QWidget* build() override {
    QWidget* page = CartesianSampleState::build();
    paintWhite(page);
    return page;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildButtonZoomingChart(); }
  QMargins padding() const override { return {5, 0, 5, 0}; }

 private:
  chart::CartesianChart buildButtonZoomingChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The page is white in either theme; the chart is drawn as on white.
    c.backgroundColor = Qt::white;
    // A width or size of 0 hides the part: no vertical grid lines here, no axis line or ticks on
    // the y axis below.
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getButtonZoomingSeries());
    c.zoomPanBehavior = zoomPan_;
    return c;
  }

  chart::CartesianSeries getButtonZoomingSeries() const {
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(zoomData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    return s;
  }

  chart::ZoomPanBehavior zoomPan_;
  std::vector<ChartSampleData> zoomData_;
};

}  // namespace
}  // namespace zooming_with_custom_buttons_sample

std::unique_ptr<SampleViewState> ButtonZooming::createState() {
  return std::make_unique<zooming_with_custom_buttons_sample::ButtonZoomingState>();
}
