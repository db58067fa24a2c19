/*
 * Describes a pyramid that compares the calories of six foods. The inherited build() asks
 * buildChart() for a complete description each time, so the title, tooltip, points and series are
 * put together again on every build. The state's own list is filled in initState and emptied in
 * dispose, each before the base class does its part.
 */
#include "samples/chart/pyramid_charts/default_pyramid_chart.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace default_pyramid_sample {
namespace {

class PyramidDefaultState : public CircularSampleState {
 public:
  void initState() override {
    pyramidModeList_ = {QStringLiteral("linear"), QStringLiteral("surface")};
    CircularSampleState::initState();
  }
  void dispose() override {
    pyramidModeList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override {
    auto c = triangularSampleChart<chart::PyramidChart>();
    // The title depends on the view: empty on a card, the full text otherwise.
    c.title.text = isCardView() ? QString() : QStringLiteral("Comparison of calories");
    c.tooltip = sampleTooltip();
    // Listed from the highest value, 654, down to 160, the reverse of the order in the funnel
    // samples.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Walnuts", .y = 654},
        {.x = "Almonds", .y = 575},
        {.x = "Soybeans", .y = 446},
        {.x = "Black beans", .y = 341},
        {.x = "Mushrooms", .y = 296},
        {.x = "Avacado", .y = 160},
    });
    chart::PyramidSeries s;
    // Each point gives its name as x and its calories as y, so the first one yields "Walnuts" and
    // 654.
    s.bind(points).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.height = QStringLiteral("90%");
    s.width = QStringLiteral("80%");
    // The mode is fixed here, so each build asks for the same kind of pyramid.
    s.pyramidMode = chart::PyramidMode::Linear;
    s.dataLabel.visible = true;
    c.series = std::move(s);
    return c;
  }

 private:
  QStringList pyramidModeList_;
};

}  // namespace
}  // namespace default_pyramid_sample

std::unique_ptr<SampleViewState> PyramidDefault::createState() {
  return std::make_unique<default_pyramid_sample::PyramidDefaultState>();
}
