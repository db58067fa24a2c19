/*
 * Draws an area over the years 2002 to 2011 in which two years have no value. The missing values
 * travel as empty optionals from the rows through the y accessor, and the series' empty point mode
 * decides how they are shown. Only the tooltip is kept in the state; the rows are made with the
 * series.
 */
#include "samples/chart/cartesian_charts/chart_types/area/area_with_emptypoints.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace area_empty_sample {
namespace {

class AreaEmptyState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildEmptyPointAreaChart(); }

 private:
  chart::CartesianChart buildEmptyPointAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    // The axis starts at 100 million and not at zero, so heights do not compare as ratios. The
    // values, 140 to 380 million, all fit in the range.
    c.primaryYAxis.minimum = 100000000;
    c.primaryYAxis.maximum = 500000000;
    // Shortens the large tick values, so that 100000000 reads 100M.
    c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getEmptyPointAreaSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getEmptyPointAreaSeries() {
    // 2005 and 2006 keep their rows with an empty y. Leaving the rows out would remove the empty
    // points that the gap depends on.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = 2002, .y = 220000000},
        {.x = 2003, .y = 340000000},
        {.x = 2004, .y = 280000000},
        {.x = 2005, .y = std::nullopt},
        {.x = 2006, .y = std::nullopt},
        {.x = 2007, .y = 250000000},
        {.x = 2008, .y = 290000000},
        {.x = 2009, .y = 380000000},
        {.x = 2010, .y = 140000000},
        {.x = 2011, .y = 310000000},
    });
    chart::CartesianSeries s(chart::SeriesType::Area);
    s.bind(data).x([](const ChartSampleData& d, int) { return d.x.toNumber(); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    // The area ends at 2004 and starts again at 2007, with nothing drawn across the break.
    s.emptyPointMode = chart::EmptyPointMode::Gap;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace area_empty_sample

std::unique_ptr<SampleViewState> AreaEmpty::createState() {
  return std::make_unique<area_empty_sample::AreaEmptyState>();
}
