#include "samples/chart/cartesian_charts/series_features/point_color_mapper.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace point_color_mapper_sample {

std::optional<QColor> getPointColor(double y) {
  // The bands as written: tested in order, so 15.5 falls to the eighth and the bounds to none.
  if (y < 4.5) return QColor(0xFCEEA0);
  if (y > 4.5 && y < 5.5) return QColor(0xFAE678);
  if (y >= 5.5 && y < 9.5) return QColor(0xF7CB5A);
  if (y > 9.5 && y < 12.5) return QColor(0xEDA200);
  if (y > 12.5 && y < 13.5) return QColor(0xDD9200);
  if (y > 13.5 && y < 15.5) return QColor(0xE48516);
  if (y > 15.5 && y < 16.5) return QColor(0xD46600);
  if (y > 13.5 && y < 16.5) return QColor(0xB65700);
  if (y > 16.5 && y < 17.5) return QColor(0xB65700);
  if (y > 17.5 && y < 18.5) return QColor(0xAD4210);
  return std::nullopt;
}

namespace {

class PointColorMapperState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    chartData_ = {{.x = "Jan", .y = 4.3},  {.x = "Feb", .y = 5.2},  {.x = "Mar", .y = 6.7},  {.x = "Apr", .y = 9.4},
                  {.x = "May", .y = 12.7}, {.x = "Jun", .y = 15.7}, {.x = "Jul", .y = 17.8}, {.x = "Aug", .y = 17},
                  {.x = "Sep", .y = 15},   {.x = "Oct", .y = 11.8}, {.x = "Nov", .y = 7.8},  {.x = "Dec", .y = 5.3}};
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildPointColorMapperChart(); }
  QMargins padding() const override { return {0, 0, 0, 60}; }

 private:
  chart::CartesianChart buildPointColorMapperChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Average monthly temperature of London");
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 25;
    c.primaryYAxis.interval = 10;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°C");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = Qt::transparent;
    c.series.push_back(getPointColorMapperSeries());
    return c;
  }

  chart::CartesianSeries getPointColorMapperSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.name = QStringLiteral("London");
    s.bind(chartData_)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return getPointColor(d.y->toDouble()); });
    s.dataLabel.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace point_color_mapper_sample

std::unique_ptr<SampleViewState> PointColorMapper::createState() {
  return std::make_unique<point_color_mapper_sample::PointColorMapperState>();
}
