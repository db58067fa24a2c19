/*
 * Shows a fixed set of examination scores as a histogram with a normal curve over it. The state
 * makes its tooltip and switches the curve on in initState, and each chart build reads both
 * fields. The scores are wrapped in sample rows on every build and handed to the series, which
 * groups them into bins by value.
 */
#include "samples/chart/cartesian_charts/chart_types/histogram.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace histogram_sample {
namespace {

// One hundred examination scores: 10, 19, 41, 19 and 11 of them in the twenties from 0.
constexpr double kScores[] = {
    5.25,  7.75,  0,     8.275, 9.75,  86,    46.5,   93,    46.25, 22.5,  72.75, 57.25, 41,    69,    47.5,
    32.5,  28.5,  27.25, 24.5,  48.5,  43,    55.25,  49,    12.75, 78.75, 45.75, 21.75, 56.25, 61.25, 73.25,
    51.75, 40,    48.5,  69.25, 73.75, 60.5,  30,     79.5,  43.75, 36.25, 10.75, 28.5,  67.5,  83.75, 52.75,
    21.25, 55.75, 50.5,  62.25, 42.5,  69,    59.25,  63.25, 2,     57.25, 54,    46,    51.5,  51,    43.25,
    45,    20.75, 39.25, 71.5,  51.75, 76.5,  41.5,   46.25, 31.5,  6.75,  53.5,  41.5,  25.75, 53.75, 3.25,
    61.25, 65.5,  76.25, 37,    80,    27.75, 51.5,   54.5,  51.5,  55,    91.5,  82.25, 49.75, 38.75, 44.25,
    73,    42.5,  53.25, 21,    21.5,  97.75, 98.275, 96.25, 95.75, 95.25};

class HistogramDefaultState : public CartesianSampleState {
 public:
  // Both fields are set before the base initState runs, so they are ready for whatever it starts.
  void initState() override {
    showDistributionCurve_ = true;
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultHistogramChart(); }
  QMargins padding() const override { return {0, 0, 0, 60}; }

 private:
  chart::CartesianChart buildDefaultHistogramChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Examination Result");
    // The range 0 to 100 with bins of 20 gives five bars, matching the groups counted above
    // kScores.
    c.primaryXAxis.minimum = 0;
    c.primaryXAxis.maximum = 100;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    // The tallest bin holds 41 scores, so a top of 50 leaves room above it. Changed scores that
    // put more than 50 in one bin would need a higher limit.
    c.primaryYAxis.maximum = 50;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getHistogramSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getHistogramSeries() {
    auto scores = std::make_shared<std::vector<ChartSampleData>>();
    // A score has no separate category, so it sits in the row's x field, and the y accessor below
    // reads it back from there as the value to be binned.
    for (double score : kScores) scores->push_back({.x = score});
    chart::CartesianSeries s(chart::SeriesType::Histogram);
    s.name = QStringLiteral("Score");
    // Moving the pointer gives up this function's hold on the vector, so scores must not be used
    // after this statement.
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(std::move(scores))).y([](const ChartSampleData& d, int) {
      return d.x.toNumber();
    });
    s.binInterval = 20;
    s.showNormalDistributionCurve = showDistributionCurve_;
    s.curveColor = QColor(0xC06C84);
    s.curveDashArray = {12, 3, 3, 3};
    s.width = 0.99;
    s.spacing = 0;
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Top;
    s.dataLabel.textStyle.color = QColor(Qt::white);
    s.dataLabel.textStyle.fontWeight = QFont::Bold;
    return s;
  }

  bool showDistributionCurve_ = false;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace histogram_sample

std::unique_ptr<SampleViewState> HistogramDefault::createState() {
  return std::make_unique<histogram_sample::HistogramDefaultState>();
}
