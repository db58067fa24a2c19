/*
 * Builds a pyramid chart of six people's years, with a wrapping legend and a tooltip that spells
 * the value as years and months. createState hands the view its state, whose buildChart makes the
 * whole description anew at each call. The series and the tooltip callback share one constant
 * point table, so a point index is looked up in the same rows that were bound.
 */
#include "samples/chart/pyramid_charts/pyramid_with_legend.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pyramid_legend_sample {
namespace {

// The years rule: the digit after the point reads as months ("7.3" is 7 years 3 months).
QString yearsText(const QString& value) {
  // Only text with a point is split: "3" gives "3 years", while "0.8" gives "0 years 8 months".
  if (!value.contains(QLatin1Char('.'))) return value + QStringLiteral(" years");
  const QStringList parts = value.split(QLatin1Char('.'));
  return parts[0] + QStringLiteral(" years ") + parts[1] + QStringLiteral(" months");
}

class PyramidLegendState : public CircularSampleState {
 protected:
  chart::ChartDescription buildChart() override {
    auto c = triangularSampleChart<chart::PyramidChart>();
    c.title.text = isCardView() ? QString() : QStringLiteral("Experience of employees");
    c.legend.visible = true;
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.tooltip = sampleTooltip();
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Anna", .y = 7.3},
        {.x = "Ben ", .y = 6.6},
        {.x = "Clara", .y = 3},
        {.x = "Dan ", .y = 0.8},
        {.x = "Eva", .y = 1.4},
        {.x = "Finn", .y = 5.2},
    });
    // The callback outlives buildChart, so it holds the table by shared pointer. An index outside
    // it leaves the text as it was.
    c.onTooltipRender = [points](chart::TooltipArgs& args) {
      if (args.pointIndex < 0 || args.pointIndex >= int(points->size())) return;
      args.text = yearsText(sampleNumberText((*points)[size_t(args.pointIndex)].y));
    };
    chart::PyramidSeries s;
    s.bind(points).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.pyramidMode = chart::PyramidMode::Linear;
    s.dataLabel.visible = !isCardView();
    c.series = std::move(s);
    return c;
  }
};

}  // namespace
}  // namespace pyramid_legend_sample

std::unique_ptr<SampleViewState> PyramidLegend::createState() {
  return std::make_unique<pyramid_legend_sample::PyramidLegendState>();
}
