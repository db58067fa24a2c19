/*
 * Draws a column chart with its own shapes in place of the library's columns. The series' renderer
 * factory makes a CustomColumnSeriesRenderer, whose createSegment makes a ColumnCustomPainter,
 * whose onPaint draws one column. The same colour list feeds both the row colours and the painter,
 * so the two agree as long as the rows keep the list's order.
 */
#include "samples/chart/cartesian_charts/chart_types/column/customized_column_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <chart/series/segment.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace column_custom_sample {
namespace {

// Holds one colour for each of the five rows, which index it directly from 0 to 4; a sixth row
// needs a sixth entry first.
const QList<QColor> kColumnColors{QColor(0x355C7D), QColor(0xC06C84), QColor(0xF67280), QColor(0xF8B195),
                                  QColor(0x74B49B)};

// A column topped by a point 20 pixels high, sliding up into place while the series animates in.
class ColumnCustomPainter : public chart::ColumnSegment {
 public:
  ColumnCustomPainter() : colorList(kColumnColors) {}

  // value returns the segment's own color when the index lies outside the list, so a segment
  // beyond the fifth still gets a fill.
  QBrush getFillPaint() const override { return QBrush(colorList.value(currentSegmentIndex, color)); }

  void onPaint(QPainter& p) override {
    // An empty rectangle must not be dereferenced, so nothing is drawn.
    if (!segmentRect) return;
    const QRectF& r = *segmentRect;
    const double cx = r.center().x(), h = r.width() / 2;
    // The offset shrinks from the full height at factor 0 to nothing at 1. For a rectangle 40 wide
    // from top 100 to bottom 300 at factor 0.5, d is 100, so the tip is at 200, the shoulders at
    // 220 and the base at 400.
    const double d = r.height() * (1 - animationFactor);
    QPainterPath path;
    path.moveTo(cx - h, r.top() + d + 20);
    path.lineTo(cx, r.top() + d);
    path.lineTo(cx + h, r.top() + d + 20);
    path.lineTo(cx + h, r.bottom() + d);
    path.lineTo(cx - h, r.bottom() + d);
    path.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Only the brush's colour is used, so a gradient or pattern returned by getFillPaint would not
    // show.
    p.setBrush(getFillPaint().color());
    p.drawPath(path);
  }

  QList<QColor> colorList;
};

class CustomColumnSeriesRenderer : public chart::SeriesRenderer {
 public:
  std::unique_ptr<chart::ColumnSegment> createSegment() override { return std::make_unique<ColumnCustomPainter>(); }
};

class ColumnVerticalState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString(), false);
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildCustomizedColumnChart(); }

 private:
  chart::CartesianChart buildCustomizedColumnChart() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "HP Inc", .y = 12.54, .pointColor = kColumnColors[0]},
        {.x = "Lenovo", .y = 13.46, .pointColor = kColumnColors[1]},
        {.x = "Dell", .y = 9.18, .pointColor = kColumnColors[2]},
        {.x = "Apple", .y = 4.56, .pointColor = kColumnColors[3]},
        {.x = "Asus", .y = 5.29, .pointColor = kColumnColors[4]},
    });
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0.7;
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}M");
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.majorGridLines.width = 0;
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.width = 0.8;
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Middle;
    s.onCreateRenderer = [] { return std::make_shared<CustomColumnSeriesRenderer>(); };
    c.series.push_back(std::move(s));
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace column_custom_sample

std::unique_ptr<SampleViewState> ColumnVertical::createState() {
  return std::make_unique<column_custom_sample::ColumnVerticalState>();
}
