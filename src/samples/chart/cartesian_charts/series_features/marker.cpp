#include "samples/chart/cartesian_charts/series_features/marker.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace marker_default_sample {
namespace {

class MarkerDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    const int trucks[] = {60, 49, 70, 56, 66, 50, 55}, bikes[] = {28, 40, 32, 36, 50, 35, 32},
              cars[] = {15, 28, 16, 66, 26, 14, 20};
    for (int i = 0; i < 7; ++i)
      chartData_.push_back({.x = localDateTimeValue(2018, 3, 1, 8, 30 * i),
                            .y = trucks[i],
                            .secondSeriesYValue = bikes[i],
                            .thirdSeriesYValue = cars[i]});
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildMarkerDefaultChart(); }

 private:
  chart::CartesianChart buildMarkerDefaultChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = QStringLiteral("Vehicles crossed tollgate");
    c.legend.visible = true;
    c.tooltip = sampleTooltip();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("Hm");
    c.primaryXAxis.title.text = QStringLiteral("Time");
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.title.text = QStringLiteral("Count");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getMarkeSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getMarkeSeries() {
    const auto line = [this](const QString& name, std::optional<Number> ChartSampleData::*y, chart::Shape shape) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.marker.visible = true;
      s.marker.shape = shape;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    // The truck's markers also name "images/truck.png", which only image-shaped markers draw: the
    // pentagon shows.
    return {line(QStringLiteral("Truck"), &ChartSampleData::y, chart::Shape::Pentagon),
            line(QStringLiteral("Bike"), &ChartSampleData::secondSeriesYValue, chart::Shape::Triangle),
            line(QStringLiteral("Car"), &ChartSampleData::thirdSeriesYValue, chart::Shape::Rectangle)};
  }

  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace marker_default_sample

std::unique_ptr<SampleViewState> MarkerDefault::createState() {
  return std::make_unique<marker_default_sample::MarkerDefaultState>();
}
