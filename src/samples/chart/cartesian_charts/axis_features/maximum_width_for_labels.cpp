/*
 * Shows five heights as bars and limits the width of the category labels beside them. buildChart()
 * makes the rows once per chart and shares them between the series and two callbacks, which write
 * the tooltip and data label texts from the row at the given point index. The label limit and the
 * tooltip come from initState().
 */
#include "samples/chart/cartesian_charts/axis_features/maximum_width_for_labels.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace maximum_label_width_sample {
namespace {

class ChartMaximumLabelWidthState : public CartesianSampleState {
 public:
  void initState() override {
    xMaximumLabelWidth_ = 80;
    isEnableLabelExtend_ = false;
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildmaximumLabelWidthChart(); }

 private:
  chart::CartesianChart buildmaximumLabelWidthChart() {
    // Shared ownership matters here: the callbacks run after this function has returned, and their
    // copies of the pointer keep the rows alive.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(
        std::vector<ChartSampleData>{{.x = "Harbour Moon Tower", .y = 597},
                                     {.x = "Grand Lotus City Tower", .y = 599},
                                     {.x = "Royal Clock Tower Hotels", .y = 601},
                                     {.x = "Eastgate Tower", .y = 632},
                                     {.x = "Sky Pinnacle", .y = 828}});
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.maximumLabelWidth = xMaximumLabelWidth_;
    // The value axis starts at 500, not 0, so bar lengths show differences and not proportions:
    // 597 rises 97 above the floor, 828 rises 328.
    c.primaryYAxis.minimum = 500;
    c.primaryYAxis.maximum = 900;
    c.primaryYAxis.interval = 100;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getDefaultSortingSeries(data));
    c.tooltip = tooltipBehavior_;
    // Needs an index from 0 to 4 and a row whose y is set, since neither is checked.
    // QString::number() uses six significant digits by default, enough for these whole numbers.
    const auto height = [data](int i) { return QString::number((*data)[std::size_t(i)].y->toDouble()); };
    // For index 0 the text becomes "Harbour Moon Tower : 597 m". The index is taken to be the
    // row's position in data, so the rows must keep the order in which they were bound.
    c.onTooltipRender = [data, height](chart::TooltipArgs& args) {
      args.text = (*data)[std::size_t(args.pointIndex)].x.toText() + QStringLiteral(" : ") + height(args.pointIndex) +
                  QStringLiteral(" m");
    };
    c.onDataLabelRender = [height](chart::DataLabelArgs& args) {
      args.text = height(args.pointIndex) + QStringLiteral(" m");
    };
    return c;
  }

  static chart::CartesianSeries getDefaultSortingSeries(
      const std::shared_ptr<const std::vector<ChartSampleData>>& data) {
    chart::CartesianSeries s(chart::SeriesType::Bar);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.dataLabel.visible = true;
    s.dataLabel.offset = QPointF(-5, 0);
    return s;
  }

  double xMaximumLabelWidth_ = 0;
  bool isEnableLabelExtend_ = false;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace maximum_label_width_sample

std::unique_ptr<SampleViewState> ChartMaximumLabelWidth::createState() {
  return std::make_unique<maximum_label_width_sample::ChartMaximumLabelWidthState>();
}
