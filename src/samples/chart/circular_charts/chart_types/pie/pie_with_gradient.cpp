/*
 * Shows sales shares as a pie painted with one sweep of four colours. initState fills the colour
 * and stop lists before the base class starts, and each build copies them into the chart's shader
 * callback. The records and the series are made anew each time.
 */
#include "samples/chart/circular_charts/chart_types/pie/pie_with_gradient.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/circular_sample_state.h"

namespace pie_gradient_sample {
namespace {

class PieGradientState : public CircularSampleState {
 public:
  void initState() override {
    initializeVariables();
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildDefaultPieChart(); }

 private:
  void initializeVariables() {
    shaderType_ = QStringLiteral("sweep");
    colors_ = {QColor::fromRgba(0xFF6057EA), QColor::fromRgba(0xFF3B8DEC), QColor::fromRgba(0xFF70C681),
               QColor::fromRgba(0xFFEDF151)};
    // One stop for each colour, at the same index and in rising order; a colour added above needs
    // a stop here.
    stops_ = {0.25, 0.5, 0.75, 1.0};
  }

  chart::CircularChart buildDefaultPieChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Sales by sales person");
    c.series.push_back(getDefaultPieSeries());
    // Captured by value, so the callback keeps its own lists and can outlive this state.
    c.onCreateShader = [colors = colors_, stops = stops_](const chart::ChartShaderDetails& details) {
      return sampleSweepShader(details, colors, stops);
    };
    return c;
  }

  chart::CircularSeries getDefaultPieSeries() {
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "David", .y = 17, .text = "David \n 17%"},
        {.x = "Steve", .y = 20, .text = "Steve \n 20%"},
        {.x = "Jack", .y = 25, .text = "Jack \n 25%"},
        {.x = "Others", .y = 38, .text = "Others \n 38%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, points, true);
    s.explode = true;
    s.explodeAll = true;
    s.explodeOffset = QStringLiteral("3%");
    // The alpha is 0.3 * 255 = 76.5, rounded to 77, which gives a faint white edge between the
    // slices.
    s.borderColor = QColor(255, 255, 255, qRound(0.3 * 255));
    s.borderWidth = 1.5;
    s.animationDuration = 0;
    s.dataLabel.visible = true;
    // The labels lie on the gradient rather than on the page, so their colour is fixed here.
    s.dataLabel.textStyle.color = QColor(Qt::white);
    s.dataLabel.textStyle.fontSize = 13;
    return s;
  }

  QString shaderType_;
  QList<QColor> colors_;
  QList<double> stops_;
};

}  // namespace
}  // namespace pie_gradient_sample

std::unique_ptr<SampleViewState> PieGradient::createState() {
  return std::make_unique<pie_gradient_sample::PieGradientState>();
}
