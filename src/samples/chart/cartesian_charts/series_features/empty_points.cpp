#include "samples/chart/cartesian_charts/series_features/empty_points.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace empty_points_sample {
namespace {

class EmptyPointsState : public CartesianSampleState {
 public:
  void initState() override {
    selectedEmptyPointMode_ = chart::EmptyPointMode::Zero;
    emptyPointModeList_ = {QStringLiteral("gap"), QStringLiteral("zero"), QStringLiteral("average"),
                           QStringLiteral("drop")};
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }
  void dispose() override {
    emptyPointModeList_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildEmptyPointChart(); }
  QMargins padding() const override { return {0, 0, 0, 60}; }

 private:
  chart::CartesianChart buildEmptyPointChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Population growth of various countries");
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getEmptyPointSeries());
    return c;
  }

  chart::CartesianSeries getEmptyPointSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(
        std::vector<ChartSampleData>{{.x = "China", .y = 0.541},
                                     {.x = "Brazil"},
                                     {.x = "Bolivia", .y = 1.51},
                                     {.x = "Mexico", .y = 1.302},
                                     {.x = "Egypt"},
                                     {.x = "Mongolia", .y = 1.683}});
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.dataLabel.visible = true;
    s.dataLabel.textStyle.fontSize = 10;
    s.emptyPointMode = selectedEmptyPointMode_;
    s.emptyPointColor = QColor(0x9E9E9E);
    s.emptyPointBorderColor = Qt::transparent;
    s.emptyPointBorderWidth = 2;
    return s;
  }

  chart::EmptyPointMode selectedEmptyPointMode_ = chart::EmptyPointMode::Zero;
  QStringList emptyPointModeList_;
  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace empty_points_sample

std::unique_ptr<SampleViewState> EmptyPoints::createState() {
  return std::make_unique<empty_points_sample::EmptyPointsState>();
}
