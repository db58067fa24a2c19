#include "samples/chart/cartesian_charts/series_features/data_label/data_label_template.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <chart/series/segment.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace data_label_template_sample {
namespace {

// Each column by its position in a colour of its own; the third keeps the fill the chart prepared.
class ColumnCustomPainter : public chart::ColumnSegment {
 public:
  void onPaint(QPainter& p) override {
    if (!segmentRect) return;
    QBrush paint = getFillPaint();
    switch (currentSegmentIndex) {
      case 0: paint = QColor(0xC0, 0x21, 0x27); break;
      case 1: paint = QColor(0x1A, 0x9D, 0xEB); break;
      case 3: paint = QColor(0xFE, 0xFA, 0x37); break;
      case 4: paint = QColor(0x3C, 0x5C, 0x9C); break;
      default: break;
    }
    const QRectF& r = *segmentRect;
    p.fillRect(QRectF(QPointF(r.left(), r.top()), QPointF(r.right() * animationFactor, r.bottom())), paint);
  }
};

class CustomColumnSeriesRenderer : public chart::SeriesRenderer {
 public:
  std::unique_ptr<chart::ColumnSegment> createSegment() override { return std::make_unique<ColumnCustomPainter>(); }
};

class DataLabelTemplateState : public CartesianSampleState {
 protected:
  chart::CartesianChart buildChart() override { return buildDataLabelTemplateChart(); }

 private:
  chart::CartesianChart buildDataLabelTemplateChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorTickLines.size = 0;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.maximum = 120;
    c.primaryYAxis.interval = 20;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getMarkeSeries());
    return c;
  }

  static chart::CartesianSeries getMarkeSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Orvane", .y = 51, .pointColor = QColor(0xC02127)},
        {.x = "Chelk", .y = 42, .pointColor = QColor(0x1A9DEB)},
        {.x = "Lumest", .y = 63},
        {.x = "Tavik", .y = 61, .pointColor = QColor(0xFEFA37)},
        {.x = "Brenmo", .y = 74, .pointColor = QColor(0x2F6BA7)},
    });
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    QLinearGradient gradient(0.5, 0, 0.5, 1);
    gradient.setStops({{0, QColor(0x5D50CA)}, {0.5, QColor(0xB72D91)}, {1, QColor(0xFACB76)}});
    s.gradient = gradient;
    s.animationDuration = 0;
    s.onCreateRenderer = [] { return std::make_shared<CustomColumnSeriesRenderer>(); };
    s.dataLabel.visible = true;
    s.dataLabel.builder = [data](const chart::DataLabelBuildArgs& args) {
      static const char* const images[] = {":/images/orvane.png", ":/images/maps_chelk.png", ":/images/maps_lumest.png",
                                           ":/images/maps_tavik.png"};
      const QString image = QString::fromLatin1(
          args.pointIndex >= 0 && args.pointIndex < 4 ? images[args.pointIndex] : ":/images/maps_brenmo.png");
      const QString text = QString::number((*data)[std::size_t(args.pointIndex)].y->toDouble()) + QStringLiteral("%");
      return chart::PaintedContent{
          QSizeF(50, 50), [image, text](QPainter& p, const QRectF& placed) {
            const QRectF box = placed.translated(0, 8);
            const QRectF picture(box.left(), box.top(), box.width(), 35);
            p.drawImage(QRectF(picture.center().x() - 15, picture.center().y() - 22.5, 30, 45), QImage(image));
            QFont font = p.font();
            font.setPixelSize(10);
            p.setFont(font);
            p.setPen(QColor(0x33, 0x33, 0x33));
            p.drawText(QRectF(box.left(), box.top() + 35, box.width(), 15), Qt::AlignCenter, text);
          }};
    };
    return s;
  }
};

}  // namespace
}  // namespace data_label_template_sample

std::unique_ptr<SampleViewState> DataLabelTemplate::createState() {
  return std::make_unique<data_label_template_sample::DataLabelTemplateState>();
}
