/*
 * Builds a chart of two filled spline curves of yearly percentages. The view's createState() hands
 * out a state that stores its rows once in initState(). Each buildChart() call then assembles a
 * new chart, and both of its series read their points from that one vector, chartData_.
 */
#include "samples/chart/cartesian_charts/chart_types/spline_area.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace spline_area_sample {
namespace {

struct SplineAreaData {
  double year = 0, india = 0, china = 0;
};

class SplineAreaState : public CartesianSampleState {
 public:
  void initState() override {
    chartData_ = {{2010, 10.53, 3.3}, {2011, 9.5, 5.4}, {2012, 10, 2.65},  {2013, 9.4, 2.62}, {2014, 5.8, 1.99},
                  {2015, 4.9, 1.44},  {2016, 4.5, 2},   {2017, 3.6, 1.56}, {2018, 3.43, 2.1}};
    // The rows are stored before the base class starts up, so anything it sets off already finds
    // them.
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildSplineAreaChart(); }

 private:
  chart::CartesianChart buildSplineAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Inflation rate");
    c.legend.visible = true;
    c.legend.opacity = 0.7;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getSplieAreaSeries();
    c.tooltip = sampleTooltip();
    return c;
  }

  std::vector<chart::CartesianSeries> getSplieAreaSeries() {
    // The member pointer picks the column, so one lambda serves both curves. For 2010,
    // &SplineAreaData::india gives 10.53 and &SplineAreaData::china gives 3.3.
    const auto series = [this](const QString& name, double SplineAreaData::*value, QRgb fill, QRgb border) {
      chart::CartesianSeries s(chart::SeriesType::SplineArea);
      s.name = name;
      // fromRgba() keeps the alpha byte; fromRgb() would ignore it and make the fill opaque.
      s.color = QColor::fromRgba(fill);
      s.borderColor = QColor::fromRgba(border);
      s.borderWidth = 2;
      s.borderDrawMode = chart::BorderDrawMode::Top;
      s.bind(chartData_)
          .x([](const SplineAreaData& d, int) { return d.year; })
          .y([value](const SplineAreaData& d, int) { return d.*value; });
      return s;
    };
    // Colours are 0xAARRGGBB. Alpha 0x99 is 153 of 255, a 60% fill, while 0xFF keeps the border
    // solid.
    return {series(QStringLiteral("India"), &SplineAreaData::india, 0x994B87B9, 0xFF4B87B9),
            series(QStringLiteral("China"), &SplineAreaData::china, 0x99C06C84, 0xFFC06C84)};
  }

  std::vector<SplineAreaData> chartData_;
};

}  // namespace
}  // namespace spline_area_sample

std::unique_ptr<SampleViewState> SplineArea::createState() {
  return std::make_unique<spline_area_sample::SplineAreaState>();
}
