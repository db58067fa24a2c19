#include "samples/chart/cartesian_charts/series_features/gradients/gradient_based_on_values.h"

#include <QLinearGradient>

#include "samples/chart/common/cartesian_sample_state.h"

namespace gradient_comparison_sample {
namespace {

struct ChartData {
  QString x;
  double y = 0;
};

class GradientComparisonState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(std::nullopt, false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildGradientComparisonChart(); }

 private:
  chart::CartesianChart buildGradientComparisonChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 25;
    c.primaryYAxis.interval = 10;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = Qt::transparent;
    c.series.push_back(getGradientComparisonSeries());
    return c;
  }

  static chart::CartesianSeries getGradientComparisonSeries() {
    const auto data = std::make_shared<const std::vector<ChartData>>(std::vector<ChartData>{{"Jan", 4.3},
                                                                                            {"Feb", 5.2},
                                                                                            {"Mar", 6.7},
                                                                                            {"Apr", 9.4},
                                                                                            {"May", 12.7},
                                                                                            {"Jun", 15.7},
                                                                                            {"Jul", 17.8},
                                                                                            {"Aug", 17},
                                                                                            {"Sep", 15},
                                                                                            {"Oct", 11.8},
                                                                                            {"Nov", 7.8},
                                                                                            {"Dec", 5.3}});
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("London");
    s.bind(data).x([](const ChartData& d, int) { return d.x; }).y([](const ChartData& d, int) { return d.y; });
    s.dataLabel.offset = QPointF(0, -5);
    // One gradient over the whole series area: a column shows the part its height reaches.
    s.onCreateShader = [](const QRectF& area) {
      QLinearGradient gradient(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
      gradient.setStops({{0.3, QColor(0xF44336)}, {0.6, QColor(0xFF9800)}, {0.9, QColor(0xFFEB3B)}});
      return QBrush(gradient);
    };
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace gradient_comparison_sample

std::unique_ptr<SampleViewState> GradientComparison::createState() {
  return std::make_unique<gradient_comparison_sample::GradientComparisonState>();
}
