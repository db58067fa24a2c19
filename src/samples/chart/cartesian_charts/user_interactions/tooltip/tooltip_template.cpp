/*
 * Draws five columns with a segment painter of its own and answers a tooltip request with a
 * painted picture and percentage. initState sets up the tooltip behaviour once, and each chart
 * build receives a copy of it. The series gets its columns through a renderer factory, while the
 * tooltip goes through the builder, which returns a size and a paint function. Both paths depend
 * on the point's position, so the order of chartData, the colour switch and the picture switch
 * have to agree.
 */
#include "samples/chart/cartesian_charts/user_interactions/tooltip/tooltip_template.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <chart/series/segment.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace tooltip_template_sample {
namespace {

// Each column by its position in a colour of its own; the third keeps the fill the chart prepared.
class ColumnCustomPainter : public chart::ColumnSegment {
 public:
  // Starts from the prepared fill and replaces it for positions 0, 1, 3 and 4. Position 2 reaches
  // the default branch, so it keeps the series' gradient.
  void onPaint(QPainter& p) override {
    QBrush paint = getFillPaint();
    switch (currentSegmentIndex) {
      case 0: paint = QColor(0xC0, 0x21, 0x27); break;
      case 1: paint = QColor(0x1A, 0x9D, 0xEB); break;
      case 3: paint = QColor(0xFE, 0xFA, 0x37); break;
      case 4: paint = QColor(0x3C, 0x5C, 0x9C); break;
      default: break;
    }
    // Without a rectangle there is nothing to draw, and the dereference below relies on this
    // check.
    if (!segmentRect) return;
    const QRectF& r = *segmentRect;
    p.fillRect(QRectF(QPointF(r.left(), r.top()), QPointF(r.right() * animationFactor, r.bottom())), paint);
  }
};

// The series takes its segments from the renderer, so this override is what brings
// ColumnCustomPainter into the chart.
class CustomColumnSeriesRenderer : public chart::SeriesRenderer {
 public:
  std::unique_ptr<chart::ColumnSegment> createSegment() override { return std::make_unique<ColumnCustomPainter>(); }
};

// Used for the behaviour's colour and for the box the builder paints, so the two stay alike.
const QColor kTooltipGrey(0xBD, 0xBD, 0xBD);

// The cases follow the order of chartData. Position 4 has no case of its own: it takes the
// default, as does any index outside 0 to 3.
QString pictureOf(int pointIndex) {
  switch (pointIndex) {
    case 0: return QStringLiteral(":/images/orvane.png");
    case 1: return QStringLiteral(":/images/maps_chelk.png");
    case 2: return QStringLiteral(":/images/maps_lumest.png");
    case 3: return QStringLiteral(":/images/maps_tavik.png");
    default: return QStringLiteral(":/images/maps_brenmo.png");
  }
}

class TooltipTemplateState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior = chart::TooltipBehavior();
    tooltipBehavior.enable = true;
    tooltipBehavior.color = kTooltipGrey;
    // The lambda holds this, and so does every copy of the behaviour given to a chart; none of
    // them may be called once the state is gone.
    tooltipBehavior.builder = [this](const chart::TooltipArgs& args) { return tooltipContent(args); };
    // The third record leaves pointColor out. For the other four the column is painted in the
    // colour ColumnCustomPainter picks by position, so a new pointColor here doesn't change the
    // column's own fill.
    chartData = {
        {.x = "Orvane", .y = 51, .pointColor = QColor(0xC02127)},
        {.x = "Chelk", .y = 42, .pointColor = QColor(0x1A9DEB)},
        {.x = "Lumest", .y = 63},
        {.x = "Tavik", .y = 61, .pointColor = QColor(0xFEFA37)},
        {.x = "Brenmo", .y = 74, .pointColor = QColor(0x2F6BA7)},
    };
    CartesianSampleState::initState();
  }
  void dispose() override {
    chartData.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTooltipTemplateChart(); }

 private:
  chart::CartesianChart buildTooltipTemplateChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorTickLines.size = 0;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.maximum = 120;
    c.primaryYAxis.interval = 20;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series.push_back(getMarkeSeries());
    c.tooltip = tooltipBehavior;
    return c;
  }

  chart::CartesianSeries getMarkeSeries() {
    chart::CartesianSeries s(chart::SeriesType::Column);
    s.bind(chartData)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; });
    // The line runs straight down in unit coordinates, from y 0 with the first stop to y 1 with
    // the last.
    QLinearGradient gradient(0.5, 0, 0.5, 1);
    gradient.setStops({{0, QColor(0x5D50CA)}, {0.5, QColor(0xB72D91)}, {1, QColor(0xFACB76)}});
    s.gradient = gradient;
    s.animationDuration = 0;
    s.onCreateRenderer = [] { return std::make_shared<CustomColumnSeriesRenderer>(); };
    return s;
  }

  // A grey box of 70 × 40: the network's picture beside its percentage, centred. A missing
  // picture leaves its place empty.
  chart::PaintedContent tooltipContent(const chart::TooltipArgs& args) const {
    // A negative index turns into a huge unsigned number, so the one comparison with size()
    // rejects both ends. Index 2 gives "63%"; a rejected index or a missing y gives an empty text.
    const std::size_t index = std::size_t(args.pointIndex);
    const QString text = index < chartData.size() && chartData[index].y
                             ? QString::number(chartData[index].y->toDouble()) + QLatin1Char('%')
                             : QString();
    const QImage picture(pictureOf(args.pointIndex));
    // The paint function runs after this method has returned, so it owns copies of the text and
    // the picture.
    return {QSizeF(70, 40), [text, picture](QPainter& p, const QRectF& box) {
              p.save();
              p.setRenderHint(QPainter::Antialiasing);
              QPainterPath rounded;
              rounded.addRoundedRect(box, 6, 6);
              p.fillPath(rounded, kTooltipGrey);
              QFont font = p.font();
              font.setPixelSize(12);  // a fixed size, not the system's text scale
              p.setFont(font);
              const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
              // The row is a gap of 4, the picture's 35 and the text. With a text 24 wide it
              // measures 63, so it starts 3.5 into the box of 70, the picture at 7.5 and the text
              // at 42.5.
              const double rowWidth = 4 + 35 + textWidth;
              const double left = box.left() + (box.width() - rowWidth) / 2;
              const QRectF frame(left + 4, box.center().y() - 15, 35, 30);
              if (!picture.isNull()) {
                // Scales to fit 35 × 30 without distortion: a square picture becomes 30 × 30 and
                // is centred with 2.5 free on either side.
                const QSizeF fitted = picture.size().scaled(frame.size().toSize(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(frame.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), picture);
              }
              p.setPen(Qt::black);
              // The extra pixel keeps a rounded text width from cutting off the last character.
              p.drawText(QRectF(frame.right(), box.top(), textWidth + 1, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
              p.restore();
            }};
  }

  chart::TooltipBehavior tooltipBehavior;
  std::vector<ChartSampleData> chartData;
};

}  // namespace
}  // namespace tooltip_template_sample

std::unique_ptr<SampleViewState> TooltipTemplate::createState() {
  return std::make_unique<tooltip_template_sample::TooltipTemplateState>();
}
