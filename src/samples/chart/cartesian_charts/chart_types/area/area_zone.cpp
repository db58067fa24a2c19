/*
 * Draws twelve monthly temperatures as one area and colours it by season. The colouring comes from
 * a horizontal gradient with hard edges, made for the rectangle that the series passes to its
 * shader callback. A painted annotation serves as the key and uses the same four colour constants,
 * so a change to one of them reaches both. The state itself keeps just the tooltip.
 */
#include "samples/chart/cartesian_charts/chart_types/area/area_zone.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace area_zone_sample {
namespace {

// The seasons from left to right, as the shader's hard-edged stops and the key list them.
const QColor kWinter(0x74B6C2), kSpring(0x4BBD8A), kSummer(0xFFBA53), kAutumn(0xC26E15);

class AreaZoneState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildAreaZoneChart(); }

 private:
  chart::CartesianChart buildAreaZoneChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // Gives the ticks 0, 30, 60 and 90; the warmest month, 75.65, fits below the top.
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 90;
    c.primaryYAxis.interval = 30;
    c.primaryYAxis.labelFormat = QStringLiteral("{value}°F");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getAreaZoneSeries());
    c.tooltip = tooltipBehavior_;
    const QScreen* screen = widget().screen();
    // Without a screen the size falls back to 1 by 1, which is not wider than high, so the key
    // gets a side of 80. A 1920 by 1080 screen gives 45.
    const QSize size = screen ? screen->size() : QSize(1, 1);
    const double side = size.width() > size.height() ? 45 : 80;
    chart::CartesianChartAnnotation key;
    // x and y below are percentages, so the key keeps its relative place near the upper right when
    // the chart is resized.
    key.coordinateUnit = chart::CoordinateUnit::Percentage;
    key.x = 85;
    key.y = 14;
    key.size = QSizeF(side, side);
    // The callback captures nothing and reads only the constants and its arguments, so it can run
    // after this method has returned.
    key.paint = [](QPainter& p, const QRectF& box) {
      const std::pair<QColor, QString> rows[] = {{kWinter, QStringLiteral(" Winter")},
                                                 {kSpring, QStringLiteral(" Spring")},
                                                 {kSummer, QStringLiteral(" Summer")},
                                                 {kAutumn, QStringLiteral(" Autumn")}};
      QFont font = p.font();
      font.setPixelSize(14);
      p.setFont(font);
      // The row height is taken from the font after its size is set, so the rows follow the real
      // text height.
      const double line = QFontMetricsF(font).height();
      double y = box.top();
      for (const auto& [color, text] : rows) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Centres the 13 pixel dot in its row: with a line height of 19 it starts 3 pixels below
        // the row's top.
        p.drawEllipse(QRectF(box.left(), y + (line - 13) / 2, 13, 13));
        p.setPen(color);
        // The text starts where the dot ends, and the leading space in each label makes the gap.
        // The width of 200 gives the text more room than the 45 or 80 of the box.
        p.drawText(QRectF(box.left() + 13, y, 200, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += line;
      }
    };
    c.annotations.push_back(std::move(key));
    return c;
  }

  chart::CartesianSeries getAreaZoneSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Jan", .y = 35.53},
        {.x = "Feb", .y = 46.06},
        {.x = "Mar", .y = 46.06},
        {.x = "Apr", .y = 50.86},
        {.x = "May", .y = 60.89},
        {.x = "Jun", .y = 70.27},
        {.x = "Jul", .y = 75.65},
        {.x = "Aug", .y = 74.7},
        {.x = "Sep", .y = 65.91},
        {.x = "Oct", .y = 54.28},
        {.x = "Nov", .y = 46.33},
        {.x = "Dec", .y = 35.71},
    });
    chart::CartesianSeries s(chart::SeriesType::Area);
    s.name = QStringLiteral("US");
    s.bind(data).x([](const ChartSampleData& d, int) { return sampleX(d.x); }).y([](const ChartSampleData& d, int) {
      return sampleNumber(d.y);
    });
    s.animationDuration = 2500;
    // Positions are fractions of the width of rect. At 1000 pixels spring begins at 165, summer at
    // 416 and autumn at 666, and winter returns at 918. Qt fills the parts before the first and
    // after the last stop with the colour of that stop, so winter covers both ends.
    s.onCreateShader = [](const QRectF& rect) {
      QLinearGradient g(rect.bottomLeft(), rect.bottomRight());
      // Doubled stops make hard edges; Qt keeps one stop per position, so the second of each
      // pair sits just after the first.
      constexpr double e = 1e-6;
      g.setStops({{0.165, kWinter},
                  {0.165 + e, kSpring},
                  {0.416, kSpring},
                  {0.416 + e, kSummer},
                  {0.666, kSummer},
                  {0.666 + e, kAutumn},
                  {0.918, kAutumn},
                  {0.918 + e, kWinter}});
      return QBrush(g);
    };
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace area_zone_sample

std::unique_ptr<SampleViewState> AreaZone::createState() { return std::make_unique<area_zone_sample::AreaZoneState>(); }
