/*
 * Shows the stages of a development cycle as a doughnut in which the data, not a palette, decides
 * the colours. Each build creates the records, binds them to a series through four mappers and
 * moves that series into the chart. The state holds no fields, so nothing has to be prepared
 * before buildChart or released afterwards.
 */
#include "samples/chart/circular_charts/chart_types/doughnut/doughnut_with_color_mapping.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace doughnut_color_mapping_sample {
namespace {

class DoughnutDefaultState : public CircularSampleState {
 protected:
  chart::ChartDescription buildChart() override { return buildDoughnutCustomizationChart(); }

 private:
  // After the theme read (never assigned, so nothing follows from it): six records, each segment
  // in its record's colour and labelled with its text; no legend, no tooltip.
  chart::CircularChart buildDoughnutCustomizationChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Software development cycle");
    c.title.textStyle.fontSize = 20;
    (void)model().themeData;
    // Designated initialisers must follow the order in which ChartSampleData declares its fields,
    // so pointColor has to stay before text. The values add up to 100, which is why each text can
    // show its y as a percentage.
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "A", .y = 10, .pointColor = QColor::fromRgba(0xFF4E85F4), .text = "10%"},
        {.x = "B", .y = 10, .pointColor = QColor::fromRgba(0xFF5BCD9B), .text = "10%"},
        {.x = "C", .y = 10, .pointColor = QColor::fromRgba(0xFFF7B84B), .text = "10%"},
        {.x = "D", .y = 20, .pointColor = QColor::fromRgba(0xFFEF5F5F), .text = "20%"},
        {.x = "E", .y = 25, .pointColor = QColor::fromRgba(0xFF9B6FD6), .text = "25%"},
        {.x = "F", .y = 25, .pointColor = QColor::fromRgba(0xFF4FC3D9), .text = "25%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Doughnut, points);
    // Colour and label come from the record itself, so a new record needs both pointColor and
    // text.
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .label([](const ChartSampleData& d, int) { return sampleText(d); });
    s.dataLabel.visible = true;
    // The series is complete by now and not used again, so it is moved rather than copied.
    c.series.push_back(std::move(s));
    return c;
  }
};

}  // namespace
}  // namespace doughnut_color_mapping_sample

std::unique_ptr<SampleViewState> DoughnutCustomization::createState() {
  return std::make_unique<doughnut_color_mapping_sample::DoughnutDefaultState>();
}
