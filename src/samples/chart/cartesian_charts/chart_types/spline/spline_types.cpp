/*
 * Draws a single spline through quarterly values on a numeric axis. initState stores the tooltip
 * and the type names, and buildChart combines the axes, the tooltip and the series. The points are
 * created inside the series method and not kept in the state.
 */
#include "samples/chart/cartesian_charts/chart_types/spline/spline_types.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_types_sample {
namespace {

struct ChartData {
  // x is a year with its quarter as a fraction, so 2012.25 is one quarter into 2012.
  double x = 0, y = 0;
};

class SplineTypesState : public CartesianSampleState {
 public:
  void initState() override {
    // Kept as names: the chart draws every spline natural, and nothing here changes the choice.
    splineList_ = {QStringLiteral("natural"), QStringLiteral("monotonic"), QStringLiteral("cardinal"),
                   QStringLiteral("clamped")};
    selectedType_ = QStringLiteral("natural");
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTypesSplineChart(); }

 private:
  chart::CartesianChart buildTypesSplineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    // The values reach from -0.08 to 0.12. An interval of 0.1 divides this range into three equal
    // steps.
    c.primaryYAxis.minimum = -0.1;
    c.primaryYAxis.maximum = 0.2;
    c.primaryYAxis.interval = 0.1;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getSplineTypesSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getSplineTypesSeries() const {
    const double ys[] = {0.05, 0,    0.03, 0,    0.04, 0.02, -0.01, 0.01, -0.08, -0.02, 0.03,
                         0.05, 0.04, 0.02, 0.04, 0,    0.02, 0.1,   0.09, 0.11,  0.12};
    auto data = std::make_shared<std::vector<ChartData>>();
    // The 21 points run from 2011 to 2016; index 5 gives 2012.25 with 0.02. The bound must match
    // ys.
    for (int i = 0; i < 21; ++i) data->push_back({2011 + 0.25 * i, ys[i]});
    chart::CartesianSeries s(chart::SeriesType::Spline);
    // The pointer is moved and becomes one to const data, so the points cannot be changed through
    // the series.
    s.bind(std::shared_ptr<const std::vector<ChartData>>(std::move(data)))
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; });
    return s;
  }

  QStringList splineList_;
  QString selectedType_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace spline_types_sample

std::unique_ptr<SampleViewState> SplineTypes::createState() {
  return std::make_unique<spline_types_sample::SplineTypesState>();
}
