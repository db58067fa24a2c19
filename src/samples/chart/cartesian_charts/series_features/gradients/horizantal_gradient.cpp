#include "samples/chart/cartesian_charts/series_features/gradients/horizantal_gradient.h"

#include <QLinearGradient>
#include <chart/series/segment.h>

#include "samples/chart/common/cartesian_sample_state.h"

namespace horizantal_gradient_sample {
namespace {

struct ChartData {
  QString x;
  double y = 0;
};

// Each point's marker in its own colour, bordered white.
class CustomSplineAreaSeriesRenderer : public chart::SeriesRenderer {
 public:
  void drawDataMarker(int index, QPainter& p, chart::MarkerPaint& marker) override {
    marker.stroke.setColor(QColor(0xFF, 0xFF, 0xFF));
    marker.fill = QColor::fromRgba(markerColors_[std::size_t(index) % markerColors_.size()]);
    SeriesRenderer::drawDataMarker(index, p, marker);
  }

 private:
  std::vector<QRgb> markerColors_{0xFFCF7CA8, 0xFFD285A7, 0xFFDB80A1, 0xFFD58F97,
                                  0xFFE29D7E, 0xFFDCA97A, 0xFFDDB06C, 0xFFDEBB61};
};

class HorizantalGradientState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(std::nullopt, false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildHorizantalGradientAreaChart(); }

 private:
  chart::CartesianChart buildHorizantalGradientAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelPlacement = chart::LabelPlacement::OnTicks;
    c.primaryXAxis.labelRotation = -45;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 14;
    c.primaryYAxis.maximum = 20;
    c.primaryYAxis.interval = 2;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getGradientAreaSeries());
    return c;
  }

  static chart::CartesianSeries getGradientAreaSeries() {
    const auto data = std::make_shared<const std::vector<ChartData>>(std::vector<ChartData>{{"1997", 17.7},
                                                                                            {"1998", 18.2},
                                                                                            {"1999", 18},
                                                                                            {"2000", 19},
                                                                                            {"2001", 18.5},
                                                                                            {"2002", 18},
                                                                                            {"2003", 18.8},
                                                                                            {"2004", 17.9}});
    chart::CartesianSeries s(chart::SeriesType::SplineArea);
    s.name = QStringLiteral("Investment");
    s.bind(data).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    QLinearGradient area(0, 0.5, 1, 0.5);
    area.setStops({{0.2, QColor::fromRgba(0xE5E08BCF)}, {0.9, QColor::fromRgba(0xE5FFE895)}});
    s.gradient = area;
    QLinearGradient border(0, 0.5, 1, 0.5);
    border.setStops({{0.2, QColor::fromRgba(0xFFD47EA6)}, {0.9, QColor::fromRgba(0xFFDEBB68)}});
    s.borderGradient = border;
    s.borderWidth = 2;
    s.borderDrawMode = chart::BorderDrawMode::Top;
    s.marker.visible = true;
    s.marker.borderWidth = 2;
    s.marker.borderColor = Qt::white;
    s.onCreateRenderer = [] { return std::make_shared<CustomSplineAreaSeriesRenderer>(); };
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace horizantal_gradient_sample

std::unique_ptr<SampleViewState> HorizantalGradient::createState() {
  return std::make_unique<horizantal_gradient_sample::HorizantalGradientState>();
}
