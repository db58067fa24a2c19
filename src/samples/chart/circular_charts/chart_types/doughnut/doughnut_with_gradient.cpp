/*
 * Shows sales shares as a doughnut painted with one sweep of four colours instead of a colour for
 * each segment. initState sets up the colours and stops before the base class starts, and each
 * build hands copies of them to a shader callback on the chart. The series adds the gaps, the
 * faint borders and the outside labels.
 */
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_gradient.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/circular_sample_state.h"

namespace doughnut_gradient_sample {
namespace {

class DoughnutGradientState : public CircularSampleState {
 public:
  void initState() override {
    initializeVariables();
    CircularSampleState::initState();
  }
  void dispose() override {
    stops_.clear();
    shaderList_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildGradientDoughnutChart(); }

 private:
  void initializeVariables() {
    shaderType_ = QStringLiteral("sweep");
    colors_ = {QColor::fromRgba(0xFF6057EA), QColor::fromRgba(0xFF3B8DEC), QColor::fromRgba(0xFF70C681),
               QColor::fromRgba(0xFFEDF151)};
    // Each stop belongs to the colour at the same index, in steps of a quarter: the first colour
    // sits at 0.25, the last at 1.0. Change both lists together.
    stops_ = {0.25, 0.5, 0.75, 1.0};
    shaderList_ = {QStringLiteral("linear"), QStringLiteral("sweep"), QStringLiteral("radial")};
  }

  chart::CircularChart buildGradientDoughnutChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Sales by sales person");
    c.series.push_back(getGradientDoughnutSeries());
    // The lists are captured by value, so the callback does not depend on this state: it still has
    // its stops after dispose has cleared stops_.
    c.onCreateShader = [colors = colors_, stops = stops_](const chart::ChartShaderDetails& details) {
      return sampleSweepShader(details, colors, stops);
    };
    return c;
  }

  chart::CircularSeries getGradientDoughnutSeries() {
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "David", .y = 14, .text = "14%"},
        {.x = "Steve", .y = 15, .text = "15%"},
        {.x = "Jack", .y = 30, .text = "30%"},
        {.x = "Others", .y = 41, .text = "41%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points, true);
    s.explode = true;
    // With explodeAll the four segments all stand apart, by the offset set below.
    s.explodeAll = true;
    s.explodeOffset = QStringLiteral("3%");
    // White at 30 percent: 0.3 * 255 is 76.5, which qRound takes to an alpha of 77.
    s.borderColor = QColor(255, 255, 255, qRound(0.3 * 255));
    s.borderWidth = 1.5;
    s.radius = QStringLiteral("85%");
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    s.dataLabel.position = chart::LabelPosition::Outside;
    s.dataLabel.connector.type = chart::ConnectorType::Curve;
    s.dataLabel.connector.length = QStringLiteral("7%");
    s.dataLabel.connector.color = QColor(Qt::white);
    s.dataLabel.connector.width = 1.5;
    return s;
  }

  QString shaderType_;
  QList<QColor> colors_;
  QList<double> stops_;
  QStringList shaderList_;
};

}  // namespace
}  // namespace doughnut_gradient_sample

std::unique_ptr<SampleViewState> DoughnutGradient::createState() {
  return std::make_unique<doughnut_gradient_sample::DoughnutGradientState>();
}
