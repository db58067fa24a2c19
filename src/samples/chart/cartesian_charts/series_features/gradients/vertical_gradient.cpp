#include "samples/chart/cartesian_charts/series_features/gradients/vertical_gradient.h"

#include <QLinearGradient>

#include "samples/chart/common/cartesian_sample_state.h"

namespace vertical_gradient_sample {
namespace {

struct ChartData {
  QString x;
  double y = 0;
};

class VerticalGradientState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_.enable = true;
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildVerticalGradientAreaChart(); }

 private:
  chart::CartesianChart buildVerticalGradientAreaChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.trackball = trackballBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelPlacement = chart::LabelPlacement::OnTicks;
    c.primaryXAxis.labelRotation = -45;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 16;
    c.primaryYAxis.maximum = 28;
    c.primaryYAxis.interval = 4;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.series = getGradientAreaSeries();
    return c;
  }

  static std::vector<chart::CartesianSeries> getGradientAreaSeries() {
    const char* years[] = {"1997", "1998", "1999", "2000", "2001", "2002", "2003", "2004"};
    const double first[] = {22.44, 25.18, 24.15, 25.83, 25.69, 24.75, 27.38, 25.31};
    const double second[] = {17.5, 21.5, 19.5, 22.5, 21.5, 20.5, 23.5, 19.5};
    const auto area = [&](const QString& name, const double* values, QRgb border, QRgb low, double lowAt, QRgb high,
                          double highAt) {
      auto data = std::make_shared<std::vector<ChartData>>();
      for (int i = 0; i < 8; ++i) data->push_back({QString::fromLatin1(years[i]), values[i]});
      chart::CartesianSeries s(chart::SeriesType::SplineArea);
      s.name = name;
      s.bind(std::shared_ptr<const std::vector<ChartData>>(data))
          .x([](const ChartData& d, int) { return d.x; })
          .y([](const ChartData& d, int) { return d.y; });
      s.borderWidth = 2;
      s.borderColor = QColor::fromRgba(border);
      QLinearGradient gradient(0.5, 1, 0.5, 0);
      gradient.setStops({{lowAt, QColor::fromRgba(low)}, {highAt, QColor::fromRgba(high)}});
      s.gradient = gradient;
      return s;
    };
    return {area(QStringLiteral("Country 1"), first, 0xFF009C90, 0xFF0DD2FF, 0.2, 0xFF8FEC9A, 0.6),
            area(QStringLiteral("Country 2"), second, 0xFF003F88, 0xFF8C6CF5, 0.3, 0xFF7DB9FD, 0.7)};
  }

  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace vertical_gradient_sample

std::unique_ptr<SampleViewState> VerticalGradient::createState() {
  return std::make_unique<vertical_gradient_sample::VerticalGradientState>();
}
