#include "samples/chart/cartesian_charts/series_features/annotation/chart_with_watermark.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/sample_date.h"

namespace annotation_default_sample {
namespace {

class AnnotationDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_.enable = true;
    trackballBehavior_.activationMode = chart::ActivationMode::SingleTap;
    trackballBehavior_.format = QStringLiteral("point.x : point.y");
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultAnnotationChart(); }

 private:
  chart::CartesianChart buildDefaultAnnotationChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0.95;
    c.primaryYAxis.maximum = 1.3;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.trackball = trackballBehavior_;
    c.series.push_back(getAnnotationLineSeries());
    chart::CartesianChartAnnotation watermark;
    watermark.coordinateUnit = chart::CoordinateUnit::Point;
    watermark.xValue = localDateTime(2016, 11, 1);
    watermark.y = 1.12;
    watermark.region = chart::AnnotationRegion::Chart;
    watermark.clip = chart::AnnotationClip::Chart;
    watermark.text = QStringLiteral("€ - $ ");
    watermark.textStyle.color = QColor::fromRgba(0x99D8E1E3);
    watermark.textStyle.fontSize = 80;
    watermark.textStyle.fontWeight = QFont::Bold;
    c.annotations.push_back(watermark);
    return c;
  }

  static chart::CartesianSeries getAnnotationLineSeries() {
    const double rates[48] = {1.13, 1.12, 1.08, 1.12, 1.1,  1.12, 1.1,  1.12, 1.12, 1.1,  1.06, 1.09,
                              1.09, 1.09, 1.14, 1.14, 1.12, 1.11, 1.11, 1.11, 1.12, 1.1,  1.08, 1.05,
                              1.08, 1.06, 1.07, 1.09, 1.12, 1.14, 1.17, 1.18, 1.18, 1.16, 1.18, 1.2,
                              1.25, 1.22, 1.23, 1.21, 1.17, 1.17, 1.17, 1.17, 1.16, 1.13, 1.14, 1.15};
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    for (int i = 0; i < 48; ++i) data->push_back({.x = localDateValue(2015 + i / 12, i % 12 + 1, 1), .y = rates[i]});
    chart::CartesianSeries s(chart::SeriesType::Line);
    s.color = QColor(0xF27507);
    s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(data))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); });
    return s;
  }

  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace annotation_default_sample

std::unique_ptr<SampleViewState> AnnotationDefault::createState() {
  return std::make_unique<annotation_default_sample::AnnotationDefaultState>();
}
