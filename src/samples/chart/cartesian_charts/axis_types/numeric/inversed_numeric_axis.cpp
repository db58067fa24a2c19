/*
 * Builds a line chart of yearly values in which both axes run backwards. initState() sets the two
 * direction flags and the tooltip, and buildChart() reads them each time it assembles a chart. The
 * data points are fixed and are created together with the series.
 */
#include "samples/chart/cartesian_charts/axis_types/numeric/inversed_numeric_axis.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace numeric_inverse_sample {
namespace {

class NumericInverseState : public CartesianSampleState {
 public:
  void initState() override {
    isYInversed_ = true;
    isXInversed_ = true;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.minimum = 2000;
    c.primaryXAxis.maximum = 2010;
    // From 2000 to 2010 a step of 2 puts labels on the even years, with both ends of the range
    // labelled.
    c.primaryXAxis.interval = 2;
    // An unset flag counts as true, so the axis is reversed unless the flag explicitly holds
    // false.
    c.primaryXAxis.inversed = isXInversed_.value_or(true);
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.inversed = isYInversed_.value_or(true);
    // Groups thousands and shows up to three decimals, without padding zeros: 14720 reads 14,720.
    c.primaryYAxis.numberFormat = QStringLiteral("#,##0.###");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getInversedNumericSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

 private:
  static chart::CartesianSeries getInversedNumericSeries() {
    // The rows have no entry for 2005 and 2009. The axis places points by value, so 2004 and 2006
    // stay two units apart.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.xValue = 2000, .yValue = 14720},
        {.xValue = 2001, .yValue = 14695},
        {.xValue = 2002, .yValue = 14801},
        {.xValue = 2003, .yValue = 14807},
        {.xValue = 2004, .yValue = 14857},
        {.xValue = 2006, .yValue = 14858},
        {.xValue = 2007, .yValue = 14947},
        {.xValue = 2008, .yValue = 14951},
        {.xValue = 2010, .yValue = 15079},
    });
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.xValue); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); });
    s.marker.visible = true;
    return s;
  }

  std::optional<bool> isYInversed_, isXInversed_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace numeric_inverse_sample

std::unique_ptr<SampleViewState> NumericInverse::createState() {
  return std::make_unique<numeric_inverse_sample::NumericInverseState>();
}
