/*
 * Stacks four line series over six expense categories and paints the trackball's tooltips itself.
 * buildChart sets up the trackball from the state's mode and, while isTemplate is set, gives it
 * the function made by trackballTemplate. That function turns the tracked points into rows of
 * text, measures them and returns a size with a second function that paints the card. Measuring
 * and painting share the same offsets, so a change to one needs the matching change in the other.
 */
#include "samples/chart/cartesian_charts/user_interactions/trackball/customized_trackball.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace trackball_template_sample {
namespace {

class TrackballTemplateState : public CartesianSampleState {
 public:
  void initState() override {
    modeList = {QStringLiteral("floatAllPoints"), QStringLiteral("groupAllPoints"), QStringLiteral("nearestPoint")};
    isTemplate = true;
    mode = chart::TrackballDisplayMode::FloatAllPoints;
    chartData = {
        {.x = "Food", .y = 55, .yValue = 40, .secondSeriesYValue = 45, .thirdSeriesYValue = 48},
        {.x = "Transport", .y = 33, .yValue = 45, .secondSeriesYValue = 54, .thirdSeriesYValue = 28},
        {.x = "Medical", .y = 43, .yValue = 23, .secondSeriesYValue = 20, .thirdSeriesYValue = 34},
        {.x = "Clothes", .y = 32, .yValue = 54, .secondSeriesYValue = 23, .thirdSeriesYValue = 54},
        {.x = "Books", .y = 56, .yValue = 18, .secondSeriesYValue = 43, .thirdSeriesYValue = 55},
        {.x = "Others", .y = 23, .yValue = 54, .secondSeriesYValue = 33, .thirdSeriesYValue = 56},
    };
    CartesianSampleState::initState();
  }
  void dispose() override {
    modeList.clear();
    chartData.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildTrackballTemplateChart(); }

 private:
  chart::CartesianChart buildTrackballTemplateChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    // Stacked lines reach the sum of their values, so the range has to hold the totals and not the
    // single records. Food is highest with 55 + 40 + 45 + 48 = 188.
    c.primaryYAxis.maximum = 200;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultTrackballSeries();
    chart::TrackballBehavior t;
    t.enable = true;
    t.activationMode = chart::ActivationMode::SingleTap;
    t.lineType = chart::TrackballLineType::Vertical;
    t.lineWidth = 1;
    t.markerSettings.markerVisibility = chart::TrackballVisibilityMode::Auto;
    t.markerSettings.shape = chart::Shape::Circle;
    t.markerSettings.width = 10;
    t.markerSettings.height = 10;
    t.markerSettings.borderWidth = 1;
    t.tooltipDisplayMode = mode;
    t.hideDelay = 2000;
    // Palette and mode are read at build time, so a new theme or mode shows only after another
    // build. With isTemplate off the builder stays unset.
    if (isTemplate) t.builder = trackballTemplate(widget().palette());
    c.trackball = t;
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultTrackballSeries() {
    const auto line = [this](const QString& name, std::optional<Number> ChartSampleData::*y) {
      chart::CartesianSeries s(chart::SeriesType::StackedLine);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([y](const ChartSampleData& d, int) { return sampleNumber(d.*y); });
      return s;
    };
    // The order is the stacking order: at Food, Ruth lies at 55, Owen at 95, Lena at 140 and Hugo
    // at 188.
    return {line(QStringLiteral("Ruth"), &ChartSampleData::y), line(QStringLiteral("Owen"), &ChartSampleData::yValue),
            line(QStringLiteral("Lena"), &ChartSampleData::secondSeriesYValue),
            line(QStringLiteral("Hugo"), &ChartSampleData::thirdSeriesYValue)};
  }

  // Each tracked series' name above its value, on a card in the screen's colours with a dot in the
  // series' colour; one card per point while floating, one row per point otherwise.
  std::function<chart::PaintedContent(const chart::TrackballDetails&)> trackballTemplate(const QPalette& theme) const {
    // Mode and colours are copied into the returned function, which then needs neither this state
    // nor the palette.
    const bool floating = mode == chart::TrackballDisplayMode::FloatAllPoints;
    const QColor card = theme.color(QPalette::Base), text = theme.color(QPalette::Text);
    const QColor muted = theme.color(QPalette::PlaceholderText);
    return [floating, card, text, muted](const chart::TrackballDetails& details) {
      QFont nameFont;
      nameFont.setPixelSize(11);
      QFont valueFont = nameFont;
      valueFont.setPixelSize(13);
      valueFont.setWeight(QFont::DemiBold);
      struct Row {
        QColor color;
        QString name, value;
      };
      std::vector<Row> rows;
      // Texts are copied out of details, because painting happens after this function has
      // returned. QString::number drops needless decimals, so 55 reads "$55".
      for (const chart::TrackedPoint& p : details.points)
        rows.push_back({p.color, p.seriesName, QLatin1Char('$') + QString::number(p.y)});
      // While floating, a card belongs to one point, so the first row is enough. An empty list
      // stays empty and yields a bare card of 28 × 10.
      if (floating && rows.size() > 1) rows.resize(1);
      const QFontMetricsF names(nameFont), values(valueFont);
      // The widest name or value of all rows decides the width, so the texts line up in one
      // column.
      double width = 0;
      for (const Row& r : rows)
        width = qMax(width, qMax(names.horizontalAdvance(r.name), values.horizontalAdvance(r.value)));
      const double rowHeight = names.height() + values.height();
      // The 28 is 21 left of the text, for the dot and its gaps, and 7 right of it; the 10 is 5
      // above and 5 below. Three rows of 30 with a text 40 wide give 68 × 100.
      const QSizeF size(width + 28, rowHeight * double(rows.size()) + 10);
      return chart::PaintedContent{
          size, [rows, nameFont, valueFont, rowHeight, card, text, muted](QPainter& p, const QRectF& box) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(box, 4, 4);
            p.fillPath(shape, card);
            double y = box.top() + 5;
            for (const Row& r : rows) {
              p.setPen(Qt::NoPen);
              p.setBrush(r.color);
              // A dot of 8 centred on the row: in a row of 30 it covers 11 to 19. It ends 15 from
              // the card's left edge, which leaves 6 before the text.
              p.drawEllipse(QRectF(box.left() + 7, y + rowHeight / 2 - 4, 8, 8));
              const double left = box.left() + 21;
              p.setFont(nameFont);
              p.setPen(muted);
              p.drawText(QRectF(left, y, box.width() - 21, rowHeight / 2), Qt::AlignLeft | Qt::AlignVCenter, r.name);
              p.setFont(valueFont);
              p.setPen(text);
              // The value's font is the larger one, so its area begins 2 above the row's middle
              // and is 2 taller. In a row of 30 it covers 13 to 30 and still ends with the row.
              p.drawText(QRectF(left, y + rowHeight / 2 - 2, box.width() - 21, rowHeight / 2 + 2),
                         Qt::AlignLeft | Qt::AlignVCenter, r.value);
              y += rowHeight;
            }
            p.restore();
          }};
    };
  }

  QStringList modeList;
  bool isTemplate = false;
  chart::TrackballDisplayMode mode = chart::TrackballDisplayMode::FloatAllPoints;
  std::vector<ChartSampleData> chartData;
};

}  // namespace
}  // namespace trackball_template_sample

std::unique_ptr<SampleViewState> TrackballTemplate::createState() {
  return std::make_unique<trackball_template_sample::TrackballTemplateState>();
}
