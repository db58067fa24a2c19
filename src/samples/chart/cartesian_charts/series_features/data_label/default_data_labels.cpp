#include "samples/chart/cartesian_charts/series_features/data_label/default_data_labels.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace data_label_default_sample {
namespace {

class DataLabelDefaultState : public CartesianSampleState {
 public:
  void initState() override {
    labelAlignment_ = chart::LabelAlignment::Top;
    chartAlignment_ = chart::ChartAlignment::Center;
    seriescolor_ = true;
    horizontalPaddding_ = 0;
    verticalPaddding_ = 0;
    alignmentList_ = {QStringLiteral("near"), QStringLiteral("far"), QStringLiteral("center")};
    positionList_ = {QStringLiteral("outer"), QStringLiteral("top"), QStringLiteral("bottom"),
                     QStringLiteral("middle")};
    tooltipBehavior_ = sampleTooltip();
    chartData_ = {{.x = 2006, .y = 21.8, .yValue = 18.2}, {.x = 2007, .y = 24.9, .yValue = 21},
                  {.x = 2008, .y = 28.5, .yValue = 22.1}, {.x = 2009, .y = 27.2, .yValue = 21.5},
                  {.x = 2010, .y = 23.4, .yValue = 18.9}, {.x = 2011, .y = 23.4, .yValue = 21.3}};
    CartesianSampleState::initState();
  }
  void dispose() override {
    alignmentList_.clear();
    positionList_.clear();
    chartData_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDataLabelDefaultChart(); }

 private:
  chart::CartesianChart buildDataLabelDefaultChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.tooltip = tooltipBehavior_;
    c.primaryXAxis.minimum = 2006;
    c.primaryXAxis.maximum = 2010;
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 15;
    c.primaryYAxis.maximum = 30;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}%");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDataLabelDefaultSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getDataLabelDefaultSeries() {
    const auto spline = [this](const QString& name, QRgb color, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::Spline);
      s.name = name;
      s.color = QColor::fromRgba(color);
      s.marker.visible = true;
      s.dataLabel.visible = true;
      s.dataLabel.alignment = labelAlignment_;
      s.dataLabel.pointAlignment = chartAlignment_;
      s.dataLabel.useSeriesColor = *seriescolor_;
      s.dataLabel.offset = QPointF(*horizontalPaddding_, *verticalPaddding_);
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    return {spline(QStringLiteral("Singapore"), 0xFF8CC640, &ChartSampleData::y),
            spline(QStringLiteral("Russia"), 0xFFCBA4C7, &ChartSampleData::yValue)};
  }

  chart::LabelAlignment labelAlignment_ = chart::LabelAlignment::Top;
  chart::ChartAlignment chartAlignment_ = chart::ChartAlignment::Center;
  std::optional<bool> seriescolor_;
  std::optional<double> horizontalPaddding_, verticalPaddding_;
  QStringList alignmentList_, positionList_;
  chart::TooltipBehavior tooltipBehavior_;
  std::vector<ChartSampleData> chartData_;
};

}  // namespace
}  // namespace data_label_default_sample

std::unique_ptr<SampleViewState> DataLabelDefault::createState() {
  return std::make_unique<data_label_default_sample::DataLabelDefaultState>();
}
