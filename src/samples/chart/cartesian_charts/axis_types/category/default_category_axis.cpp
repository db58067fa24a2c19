/*
 * Draws one column per country on a category axis, with the colour taken from each record and the
 * value printed as a data label. initState prepares the tooltip once and buildChart copies it into
 * each chart it assembles, so initState has to run first. The records live in a shared, read-only
 * vector that the static series function makes anew on each call.
 */
#include "samples/chart/cartesian_charts/axis_types/category/default_category_axis.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace category_default_sample {
namespace {

class CategoryDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    // Prepared before the base initState, so the tooltip is ready for whatever the base sets
    // going.
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultCategoryAxisChart(); }

 private:
  chart::CartesianChart buildDefaultCategoryAxisChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // The tallest column is 65, so a top of 80 leaves 15 units above it.
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 80;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}M");
    c.primaryYAxis.visible = false;
    c.series.push_back(getDefaultCategory());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  static chart::CartesianSeries getDefaultCategory() {
    // The line break inside a name is part of the category text. QColor ignores the alpha bits of
    // such a number, so 0x4DB6AC becomes an opaque red 77, green 182, blue 172.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "South\nKorea", .yValue = 39, .pointColor = QColor(0x4DB6AC)},
        {.x = "India", .yValue = 20, .pointColor = QColor(0x357CD2)},
        {.x = "South\nAfrica", .yValue = 61, .pointColor = QColor(0xE91E63)},
        {.x = "China", .yValue = 65, .pointColor = QColor(0xFF9800)},
        {.x = "France", .yValue = 45, .pointColor = QColor(0x4CAF50)},
        {.x = "Saudi\nArabia", .yValue = 10, .pointColor = QColor(0xF06292)},
        {.x = "Japan", .yValue = 16, .pointColor = QColor(0xBA68C8)},
        {.x = "Mexico", .yValue = 31, .pointColor = QColor(0x7F84E8)},
    });
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.yValue); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    // With the y axis hidden, these labels are what shows the values beside the columns.
    s.dataLabel.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace category_default_sample

std::unique_ptr<SampleViewState> CategoryDefault::createState() {
  return std::make_unique<category_default_sample::CategoryDefaultState>();
}
