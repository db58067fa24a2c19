/*
 * Draws a pie in which a slice's angle comes from one column of the data and its radius from
 * another. The state keeps the points in a shared pointer, since both the series and the tooltip
 * handler read them. Each build fills that pointer while making the series, and only then makes
 * the handler that copies it.
 */
#include "samples/chart/circular_charts/chart_types/pie/pie_with_various_radius.h"

#include <chart/format/format.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_radius_sample {
namespace {

class PieRadiusState : public CircularSampleState {
 protected:
  chart::ChartDescription buildChart() override { return buildRadiusPieChart(); }

 private:
  chart::CircularChart buildRadiusPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Various countries population density and area");
    // This must come before the tooltip handler is made: getRadiusPieSeries fills points_, and the
    // handler copies the pointer as it is at that moment. In the other order the first build would
    // copy a null pointer.
    c.series.push_back(getRadiusPieSeries());
    c.tooltip = sampleTooltip();
    // The point's x and its value in the default locale's decimal pattern.
    c.onTooltipRender = [points = points_](chart::TooltipArgs& args) {
      // An index outside the list leaves the tooltip's text as it was.
      if (args.pointIndex < 0 || args.pointIndex >= int(points->size())) return;
      const ChartSampleData& d = (*points)[size_t(args.pointIndex)];
      // Argentina reads as "Argentina : 505,370" in an English locale. A point with no value is
      // shown as 0.
      args.text = sampleX(d.x).toString() + QStringLiteral(" : ") +
                  chart::format::pattern(sampleNumber(d.y).value_or(0), QStringLiteral("#,##0.###"), QLocale());
    };
    return c;
  }

  chart::CircularSeries getRadiusPieSeries() {
    // A new list replaces the old one on each build, and a handler from an earlier build keeps its
    // own list alive.
    points_ = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Argentina", .y = 505370, .text = "45%"},
        {.x = "Belgium", .y = 551500, .text = "53.7%"},
        {.x = "Cuba", .y = 312685, .text = "59.6%"},
        {.x = "Dominican Republic", .y = 350000, .text = "72.5%"},
        {.x = "Egypt", .y = 301000, .text = "85.8%"},
        {.x = "Kazakhstan", .y = 300000, .text = "90.5%"},
        {.x = "Somalia", .y = 357022, .text = "95.6%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points_);
    // The text column is the slice's radius here, from 45% to 95.6%, and is not shown as a label.
    s.bind(points_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .label([](const ChartSampleData& d, int) { return sampleX(d.x).toString(); })
        .pointRadius([](const ChartSampleData& d, int) { return sampleText(d); });
    s.startAngle = 100;
    s.endAngle = 100;
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    return s;
  }

  std::shared_ptr<const std::vector<ChartSampleData>> points_;
};

}  // namespace
}  // namespace pie_radius_sample

std::unique_ptr<SampleViewState> PieRadius::createState() {
  return std::make_unique<pie_radius_sample::PieRadiusState>();
}
