/*
 * Generates two clouds of points and shows them as scatter series that can be zoomed by dragging
 * out a selection. heights expands short lists of runs into records, and initState calls it once
 * per series with different seeds and ranges before the base class initialises. buildChart places
 * both series on fixed axes and gives the chart a copy of the zoom behaviour. The sequence is
 * fixed, so each start shows the same points.
 */
#include "samples/chart/cartesian_charts/user_interactions/zooming_and_panning/selection_zooming.h"

#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace selection_zooming_sample {
namespace {

// Runs of (y, how many) with whole x values from a fixed sequence within [low, high]; the
// records the sample states stand first and last.
std::vector<ChartSampleData> heights(const std::vector<std::pair<int, int>>& runs, int low, int high, unsigned seed,
                                     const std::vector<std::pair<int, int>>& first,
                                     const std::vector<std::pair<int, int>>& last) {
  std::vector<std::pair<int, int>> points;
  for (const auto& [y, count] : runs)
    for (int k = 0; k < count; ++k) {
      // Unsigned arithmetic wraps around instead of overflowing, so the sequence is well defined
      // and the same seed repeats it.
      seed = seed * 1103515245u + 12345u;
      // The + 1 makes high reachable, and high must not be below low. With seed 7 and 115 to 215
      // the first step yields 3429651764; shifted it is 13397077, whose remainder by 101 is 33, so
      // x is 148.
      points.push_back({low + int((seed >> 8) % unsigned(high - low + 1)), y});
    }
  // Given records overwrite generated ones in place, so neither the count nor the other x values
  // change. The runs have to supply at least as many points as first and as last, since nothing
  // here checks the index.
  for (std::size_t i = 0; i < first.size(); ++i) points[i] = first[i];
  // Counts back from the end: with 156 points and five records, these land at 151 to 155.
  for (std::size_t i = 0; i < last.size(); ++i) points[points.size() - last.size() + i] = last[i];
  std::vector<ChartSampleData> out;
  for (const auto& [x, y] : points) {
    ChartSampleData d;
    d.x = x;
    d.y = y;
    out.push_back(d);
  }
  return out;
}

class DefaultZoomingState : public CartesianSampleState {
 public:
  void initState() override {
    zoomingPanBehavior_ = chart::ZoomPanBehavior();
    zoomingPanBehavior_.enableSelectionZooming = true;
    zoomingPanBehavior_.enablePanning = true;
    zoomingPanBehavior_.zoomMode = chart::ZoomMode::XY;
    zoomingPanBehavior_.maximumZoomLevel = 0.01;
    // Each y of 62 to 74 twelve times, in an order of their own: 65 first (its first four
    // records as given, then 66 from 148), the lower heights among the middle ones, and four
    // of the 74s last.
    zoomData_ = heights({{65, 12},
                         {66, 12},
                         {62, 12},
                         {67, 12},
                         {63, 12},
                         {68, 12},
                         {64, 12},
                         {69, 12},
                         {70, 12},
                         {71, 12},
                         {74, 8},
                         {72, 12},
                         {73, 12},
                         {74, 4}},
                        115, 215, 7u, {{161, 65}, {150, 65}, {155, 65}, {160, 65}},
                        {{206, 73}, {150, 74}, {187, 74}, {153, 74}, {171, 74}});
    // Twelve records of 65 fill positions 0 to 11, so 12 is the first 66. A longer or shorter
    // first run would shift it.
    zoomData_[12] = ChartSampleData{.x = 148, .y = 66};
    // Twelve runs of twelve make 144 records. The five given last replace positions 139 to 143,
    // which are all 68 already, so each height keeps its count.
    zoomData1_ = heights({{57, 12},
                          {58, 12},
                          {59, 12},
                          {60, 12},
                          {61, 12},
                          {62, 12},
                          {63, 12},
                          {64, 12},
                          {65, 12},
                          {66, 12},
                          {67, 12},
                          {68, 12}},
                         103, 191, 11u, {{115, 57}, {138, 57}, {166, 57}, {122, 57}},
                         {{157, 68}, {183, 68}, {144, 68}, {170, 68}, {180, 68}});
    CartesianSampleState::initState();
  }
  void dispose() override {
    zoomData_.clear();
    zoomData1_.clear();
    CartesianSampleState::dispose();
  }

  QWidget* build() override {
    // The base class has to create the page before it can be painted white.
    QWidget* page = CartesianSampleState::build();
    paintWhite(page);
    return page;
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultZoomingChart(); }
  QMargins padding() const override { return {5, 0, 5, 0}; }

 private:
  chart::CartesianChart buildDefaultZoomingChart() {
    chart::CartesianChart c = cartesianSampleChart();
    // The page is white in either theme; the chart is drawn as on white.
    c.backgroundColor = Qt::white;
    // Both ranges are fixed and leave a margin: the x values lie between 103 and 215, the y values
    // between 57 and 74. New runs have to stay within 100 to 220 and 50 to 80.
    c.primaryXAxis.minimum = 100;
    c.primaryXAxis.maximum = 220;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryYAxis.minimum = 50;
    c.primaryYAxis.maximum = 80;
    c.series = getZoomScatterSeries();
    c.zoomPanBehavior = zoomingPanBehavior_;
    return c;
  }

  std::vector<chart::CartesianSeries> getZoomScatterSeries() const {
    // Needs nothing from the state, so the data comes in as a parameter and both series get the
    // same size and opacity; shape and colour tell them apart.
    const auto series = [](const std::vector<ChartSampleData>& data, const QString& name, chart::Shape shape,
                           QColor color) {
      chart::CartesianSeries s(chart::SeriesType::Scatter);
      s.name = name;
      s.opacity = 0.8;
      s.color = color;
      s.marker.shape = shape;
      s.marker.width = s.marker.height = 8;
      s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
        return sampleNumber(d.y);
      });
      return s;
    };
    return {series(zoomData_, QStringLiteral("Male"), chart::Shape::Circle, QColor(0x4B87B9)),
            series(zoomData1_, QStringLiteral("Female"), chart::Shape::Diamond, QColor(0xC06C84))};
  }

  chart::ZoomPanBehavior zoomingPanBehavior_;
  std::vector<ChartSampleData> zoomData_;
  std::vector<ChartSampleData> zoomData1_;
};

}  // namespace
}  // namespace selection_zooming_sample

std::unique_ptr<SampleViewState> DefaultZooming::createState() {
  return std::make_unique<selection_zooming_sample::DefaultZoomingState>();
}
