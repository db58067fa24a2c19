/*
 * Draws four line series over the same years, with a legend whose items are painted by hand. The
 * chart calls one function for an item's size and another to paint it; the painter fetches the
 * series' picture, recolours it and writes the name beside it. The series index ties everything
 * together, so the names, the picture paths and the series list must keep the same order. Pictures
 * are loaded at the first paint and kept until the state is disposed.
 */
#include "samples/chart/cartesian_charts/legend/chart_with_customized_legend.h"

#include <QPainter>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace legend_customized_sample {
namespace {

// A legend item: the picture in its part of the row, then the name.
constexpr double kItemWidth = 90;
constexpr double kItemHeight = 30;
// Leaves 56 of the item's width of 90 for the name.
constexpr double kPictureWidth = 34;

// Built at the first call and shared afterwards, so the legend text and the series names come from
// one list.
const QStringList& seriesNames() {
  static const QStringList names{QStringLiteral("Truck"), QStringLiteral("Car"), QStringLiteral("Bike"),
                                 QStringLiteral("Bicycle")};
  return names;
}

class LegendCustomizedState : public CartesianSampleState {
 public:
  void initState() override {
    const int years[] = {2005, 2006, 2007, 2008};
    const int truck[] = {38, 20, 60, 50}, car[] = {49, 40, 72, 65}, bike[] = {56, 50, 84, 80},
              cycle[] = {67, 60, 96, 90};
    // Entry i of every array belongs to years[i]: 2006 gets 20, 40, 50 and 60. The rows are
    // appended, so the list has to be empty beforehand.
    for (int i = 0; i < 4; ++i)
      chartData_.push_back({.x = years[i],
                            .y = truck[i],
                            .yValue = car[i],
                            .secondSeriesYValue = bike[i],
                            .thirdSeriesYValue = cycle[i]});
    CartesianSampleState::initState();
  }

  void dispose() override {
    chartData_.clear();
    pictures_.clear();
    CartesianSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildLegendCustomizedChart(); }

 private:
  chart::CartesianChart buildLegendCustomizedChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.plotAreaBorderWidth = 0;
    c.tooltip = sampleTooltip();
    c.legend.visible = true;
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    // The legend only labels the lines; its items do not switch them on or off.
    c.legend.toggleSeriesVisibility = false;
    c.legend.itemBuilder = chart::LegendItemBuilder{
        [](const chart::LegendItemDetails&) { return QSizeF(kItemWidth, kItemHeight); },
        [this](QPainter& p, const QRectF& r, const chart::LegendItemDetails& d) { paintLegendItem(p, r, d); }};
    c.primaryXAxis.interval = 1;
    c.primaryXAxis.edgeLabelPlacement = chart::EdgeLabelPlacement::Shift;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 0;
    // The largest value is 96, so the fixed range of 0 to 120 holds every point with room above.
    c.primaryYAxis.maximum = 120;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.color = QColor(Qt::transparent);
    c.series = getLegendCustomizedSeries();
    return c;
  }

  // The legend-item builder: the series' picture, tinted in the series colour so that it reads on
  // either theme, and the series' name.
  void paintLegendItem(QPainter& p, const QRectF& r, const chart::LegendItemDetails& d) {
    // The index is used unchecked in the picture and name lists below, so anything outside 0 to 3
    // is left unpainted.
    if (d.seriesIndex < 0 || d.seriesIndex >= 4) return;
    const QImage& picture = getImage(d.seriesIndex);
    const QRectF slot(r.left(), r.top(), kPictureWidth, r.height());
    // The picture's own size, made smaller only where the row is lower than it.
    QSizeF size = picture.deviceIndependentSize();
    // Keeps 2 units free above and below. In a row of height 30, a 40 by 40 picture is fitted into
    // 34 by 26 and comes out as 26 by 26.
    if (size.height() > slot.height() - 4) size.scale(QSizeF(slot.width(), slot.height() - 4), Qt::KeepAspectRatio);
    p.drawImage(QRectF(slot.center() - QPointF(size.width() / 2, size.height() / 2), size), tinted(picture, d.color));
    // The pen is set from the widget's palette at every paint, so the name follows the palette in
    // force at that moment.
    p.setPen(widget().palette().color(QPalette::WindowText));
    p.drawText(QRectF(slot.right(), r.top(), r.width() - slot.width(), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               seriesNames()[d.seriesIndex]);
  }

  // Works on a copy, so the kept picture stays as loaded and can be tinted again in another
  // colour.
  static QImage tinted(const QImage& picture, const QColor& color) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceIn keeps the picture's alpha and replaces its colour, so transparent parts stay
    // transparent and soft edges stay soft. This needs a format with an alpha channel, hence the
    // conversion above.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
  }

  // The legend picture of a series index, 0 to 3; the four are read once and kept.
  const QImage& getImage(int index) {
    if (pictures_.empty())
      for (const char* path :
           {"images/truck_legend.png", "images/car_legend.png", "images/bike_legend.png", "images/cycle_legend.png"})
        pictures_.push_back(sampleAsset(QLatin1String(path)));
    return pictures_[std::size_t(index)];
  }

  std::vector<chart::CartesianSeries> getLegendCustomizedSeries() {
    // The member pointer chooses which column of the shared rows a series reads, so one lambda
    // serves all four lines.
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Line);
      s.name = name;
      s.marker.visible = true;
      s.bind(chartData_)
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(seriesNames()[0], &ChartSampleData::y), series(seriesNames()[1], &ChartSampleData::yValue),
            series(seriesNames()[2], &ChartSampleData::secondSeriesYValue),
            series(seriesNames()[3], &ChartSampleData::thirdSeriesYValue)};
  }

  std::vector<ChartSampleData> chartData_;
  std::vector<QImage> pictures_;
};

}  // namespace
}  // namespace legend_customized_sample

std::unique_ptr<SampleViewState> LegendCustomized::createState() {
  return std::make_unique<legend_customized_sample::LegendCustomizedState>();
}
