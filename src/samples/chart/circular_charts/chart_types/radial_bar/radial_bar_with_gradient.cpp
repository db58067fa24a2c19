/*
 * Draws three radial bars coloured by a sweep shader. initState sets the colours, their stops and
 * the tooltip before the base class sets itself up. Each build then makes a new series and a
 * callback that passes copies of the colours and stops to the shared shader helper, with the
 * details the chart supplies.
 */
#include "samples/chart/circular_charts/chart_types/radial_bar/radial_bar_with_gradient.h"

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace radial_bar_gradient_sample {
namespace {

// One bar: x is both name and label, y the distance, and text the bar's radius.
struct ChartShaderData {
  QString x;
  int y = 0;
  QString text;
};

class RadialBarGradientState : public CircularSampleState {
 public:
  void initState() override {
    colors_ = {QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFFFFEB3B), QColor::fromRgba(0xFF4CAF50)};
    // Each stop belongs to the colour at the same index, so the two lists must stay equally long
    // and the stops in rising order.
    stops_ = {0.3, 0.6, 0.9};
    tooltip_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.ym"));
    CircularSampleState::initState();
  }
  // A shader callback made earlier is not affected by this, as it has its own copy of the stops.
  void dispose() override {
    stops_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildDefaultRadialBarChart(); }

 private:
  chart::CircularChart buildDefaultRadialBarChart() {
    chart::CircularChart c = circularSampleChart();
    c.key = newChartKey();
    c.title.text = isCardView() ? QString() : QStringLiteral("Shot put distance");
    c.series.push_back(getRadialBarGradientSeries());
    // The lists are captured by value, so the callback does not depend on the state still being
    // there.
    c.onCreateShader = [colors = colors_, stops = stops_](const chart::ChartShaderDetails& details) {
      return sampleSweepShader(details, colors, stops);
    };
    c.tooltip = tooltip_;
    return c;
  }

  chart::CircularSeries getRadialBarGradientSeries() {
    const auto points = std::make_shared<const std::vector<ChartShaderData>>(std::vector<ChartShaderData>{
        {QStringLiteral("John"), 10, QStringLiteral("100%")},
        {QStringLiteral("Almaida"), 11, QStringLiteral("100%")},
        {QStringLiteral("Don"), 12, QStringLiteral("100%")},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::RadialBar);
    s.bind(points)
        .x([](const ChartShaderData& d, int) { return d.x; })
        .y([](const ChartShaderData& d, int) { return d.y; })
        .pointRadius([](const ChartShaderData& d, int) { return d.text; })
        .label([](const ChartShaderData& d, int) { return d.x; });
    // With a maximum of 15, the longest bar, 12, covers 288 degrees (12 / 15 * 360) and the ring
    // stays open.
    s.maximumValue = 15;
    s.radius = QStringLiteral("90%");
    s.gap = QStringLiteral("10%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = 10;
    return s;
  }

  QList<QColor> colors_;
  QList<double> stops_;
  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace radial_bar_gradient_sample

std::unique_ptr<SampleViewState> RadialBarGradient::createState() {
  return std::make_unique<radial_bar_gradient_sample::RadialBarGradientState>();
}
