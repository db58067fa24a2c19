/*
 * Draws a pie of monthly expenses whose colouring follows a render mode held in the state.
 * initState chooses the mode before the base class sets itself up, and each build copies it into
 * the series. The mapping of the points is left to the shared series helper.
 */
#include "samples/chart/circular_charts/chart_types/pie/point_render_mode.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_render_mode_sample {
namespace {

class PiePointRenderModeState : public CircularSampleState {
 public:
  void initState() override {
    // This replaces the field's default of Segment, so the first chart built after it uses
    // Gradient.
    mode_ = chart::PointRenderMode::Gradient;
    modeList_ = {QStringLiteral("gradient"), QStringLiteral("segment")};
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildGroupingPieChart(); }

 private:
  chart::CircularChart buildGroupingPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Monthly expenses");
    c.series.push_back(getGroupingPieSeries());
    return c;
  }

  chart::CircularSeries getGroupingPieSeries() {
    // The values add up to 100, so each y is also its slice's percentage. The text repeats that
    // number by hand, so the two must be changed together.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Food", .y = 15, .text = "Food\n15%"},
        {.x = "Medical", .y = 28, .text = "Medical\n28%"},
        {.x = "Travel", .y = 15, .text = "Travel\n15%"},
        {.x = "Shopping", .y = 17, .text = "Shopping\n17%"},
        {.x = "Others", .y = 25, .text = "Others\n25%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points, true);
    s.pointRenderMode = mode_;
    s.groupTo = 7;
    s.radius = QStringLiteral("70%");
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    return s;
  }

  chart::PointRenderMode mode_ = chart::PointRenderMode::Segment;
  QStringList modeList_;
};

}  // namespace
}  // namespace pie_render_mode_sample

std::unique_ptr<SampleViewState> PiePointRenderMode::createState() {
  return std::make_unique<pie_render_mode_sample::PiePointRenderModeState>();
}
