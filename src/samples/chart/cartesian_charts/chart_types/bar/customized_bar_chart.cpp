#include "samples/chart/cartesian_charts/chart_types/bar/customized_bar_chart.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTimer>
#include <chart/series/segment.h>
#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace bar_custom_sample {
namespace {

// Shared by every visit of the sample and kept for the next one.
std::optional<QImage> dashLineImage;
bool isDashLineImageLoaded = false;

// A bar with the pattern laid over it, growing with the bar while it animates. Nothing is drawn
// until the pattern has arrived.
class BarCustomPainter : public chart::BarSegment {
 public:
  void onPaint(QPainter& p) override {
    // A projective transform: its last element of 2 halves the 0.05 scale.
    const QTransform transform(0.05, 0, 0, 0, 0.05, 0, 0, 0, 2);
    QBrush paint{QColor(Qt::black)};
    if (dashLineImage) {
      paint = QBrush(*dashLineImage);
      paint.setTransform(transform);
    }
    if (!isDashLineImageLoaded) return;
    if (!(p.device()->devicePixelRatioF() > 0)) return;
    paintDefault(p);
    if (!segmentRect) return;
    QRectF r = *segmentRect;
    r.setRight(r.right() * animationFactor);
    p.fillRect(r, paint);
  }
};

class CustomBarSeriesRenderer : public chart::SeriesRenderer {
 public:
  std::unique_ptr<chart::ColumnSegment> createSegment() override { return std::make_unique<BarCustomPainter>(); }
};

class BarCustomizationState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
    loadImage();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildCustomizedBarChart(); }

 private:
  // The pattern arrives after the set-up step, as an image loader's listener would hand it over;
  // the chart is repainted then, since it may have painted its bars empty meanwhile.
  void loadImage() {
    if (isDashLineImageLoaded) return;
    QTimer::singleShot(0, this, [this] {
      const QImage image(QStringLiteral(":/images/dashline.png"));
      if (image.isNull()) return;
      dashLineImage = image;
      isDashLineImageLoaded = true;
      if (chartView()) chartView()->update();
    });
  }

  chart::CartesianChart buildCustomizedBarChart() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "WhatsApp", .y = 4.119},
        {.x = "Facebook", .y = 3.408},
        {.x = "Messenger", .y = 2.979},
        {.x = "Instagram", .y = 1.843},
        {.x = "Skype", .y = 1.039},
        {.x = "Subway Surfers", .y = 1.025},
    });
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0.7;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 5;
    c.primaryYAxis.interval = 1;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.majorGridLines.width = 0;
    chart::CartesianSeries s(chart::SeriesType::Bar);
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.dataLabel.visible = true;
    s.onCreateRenderer = [] { return std::make_shared<CustomBarSeriesRenderer>(); };
    c.series.push_back(std::move(s));
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace bar_custom_sample

std::unique_ptr<SampleViewState> BarCustomization::createState() {
  return std::make_unique<bar_custom_sample::BarCustomizationState>();
}
