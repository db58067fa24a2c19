/*
 * Draws four radial bars around a picture, with a legend whose items are small radial bar charts
 * of their own. initState prepares the legend's points, icons and colours, and each build makes
 * the main chart and gives its legend a painter that calls back into the state. The legend then
 * finds its data by point index alone, so the legend's lists and the points of the main series
 * must keep the same order. dispose drops the legend's data before the base class cleans up.
 */
#include "samples/chart/circular_charts/chart_types/radial_bar/customized_radial_bar_chart.h"

#include <QPainter>
#include <chart/view/export.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace radial_bar_customized_sample {
namespace {

class RadialBarCustomizedState : public CircularSampleState {
 public:
  void initState() override {
    tooltip_ = sampleTooltip(std::nullopt, true, QStringLiteral("point.x : point.y%"));
    // These rows repeat the names, values and colours of the main series in
    // getRadialBarCustomizedSeries. A change to one list has to be made in the other as well, or
    // the legend will show a different value than the bar.
    legendData_ = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Vehicle", .y = 62.7, .pointColor = QColor::fromRgba(0xFF45BAA1), .text = "10%"},
        {.x = "Education", .y = 29.2, .pointColor = QColor::fromRgba(0xFFE6876F), .text = "10%"},
        {.x = "Home", .y = 85.2, .pointColor = QColor::fromRgba(0xFF9184CA), .text = "100%"},
        {.x = "Personal", .y = 45.7, .pointColor = QColor::fromRgba(0xFFEB608F), .text = "100%"},
    });
    const char* const icons[] = {"images/car_legend.png", "images/book.png", "images/home.png",
                                 "images/personal_loan.png"};
    // The loop reads legendData_ for the icon's colour, so that list has to be filled first. The
    // count of 4 ties the icon paths to the rows: a fifth row would need a fifth path and a higher
    // limit, as paintLegendItem looks up an icon for each row.
    for (int i = 0; i < 4; ++i)
      legendIcons_.push_back(chart::imageAnnotation(sampleAsset(QLatin1String(icons[i])), QSizeF(20, 20),
                                                    (*legendData_)[size_t(i)].pointColor));
    // The colours of the item names, in the same order as the legend's points.
    colors_ = {QColor::fromRgba(0xFF45BAA1), QColor::fromRgba(0xFFE6876F), QColor::fromRgba(0xFF9184CA),
               QColor::fromRgba(0xFFEB608F)};
    CircularSampleState::initState();
  }
  // Once the points are gone, paintLegendItem returns at its first check and never reaches the
  // emptied icon list.
  void dispose() override {
    legendData_.reset();
    legendIcons_.clear();
    CircularSampleState::dispose();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildCustomizedRadialBarChart(); }

 private:
  chart::CircularChart buildCustomizedRadialBarChart() {
    chart::CircularChart c = circularSampleChart();
    c.title.text = isCardView() ? QString() : QStringLiteral("Monthly expenses");
    chart::CircularChartAnnotation person =
        chart::imageAnnotation(sampleAsset(QStringLiteral("images/person.png")), QSizeF(100, 100));
    person.width = person.height = QStringLiteral("90%");
    c.annotations.push_back(person);
    c.legend.visible = true;
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    // The first function gives each item a fixed size of 150 by 60, and the second paints into it.
    // The painter holds a bare pointer to this state, so it may be called only while the state
    // lives.
    c.legend.itemBuilder =
        chart::LegendItemBuilder{[](const chart::LegendItemDetails&) { return QSizeF(150, 60); },
                                 [this](QPainter& p, const QRectF& r, const chart::LegendItemDetails& d) {
                                   paintLegendItem(p, r, d.pointIndex);
                                 }};
    c.series.push_back(getRadialBarCustomizedSeries());
    c.tooltip = tooltip_;
    return c;
  }

  // A small radial bar of the item's legend point with its icon in the hole, then its name.
  void paintLegendItem(QPainter& p, const QRectF& r, int i) const {
    // The index comes from the legend, so it is checked against the list before the points and
    // icons are read with it.
    if (!legendData_ || i < 0 || i >= int(legendData_->size())) return;
    const ChartSampleData& d = (*legendData_)[size_t(i)];
    chart::CircularChart small;
    small.margin = {};
    small.annotations.push_back(legendIcons_[size_t(i)]);
    chart::CircularSeries s(chart::SeriesType::RadialBar);
    // The small chart gets a list with just this one point, copied from the legend's data, so it
    // draws a single ring.
    s.bind(std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{d}))
        .x([](const ChartSampleData& p, int) { return sampleX(p.x); })
        .y([](const ChartSampleData& p, int) { return sampleNumber(p.y); })
        .color([](const ChartSampleData& p, int) { return p.pointColor; })
        .pointRadius([](const ChartSampleData& p, int) { return sampleText(p); });
    // With a maximum of 100 the value is a share of the full turn: 62.7 for Vehicle gives about
    // 226 degrees (62.7 * 3.6).
    s.maximumValue = 100;
    s.radius = QStringLiteral("100%");
    s.innerRadius = QStringLiteral("70%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    // The chart is painted once and then dropped, so an animation would have no later frames to
    // run in.
    s.animationDuration = 0;
    small.series.push_back(std::move(s));
    // The small chart's box is 65 by 75; within an item row of 60 it is drawn no taller than the
    // row, so that wrapped rows do not run into each other.
    const double chartHeight = qMin(75.0, r.height());
    // The box is centred on the row's height. In a row of 60 it is 60 tall and starts at the row's
    // top.
    const QRectF chartBox(r.left(), r.center().y() - chartHeight / 2, 65, chartHeight);
    chart::paintChart(p, chartBox, small);
    QFont font = p.font();
    font.setWeight(QFont::Bold);
    // The bold font and the pen are set between save and restore, so they do not carry over to
    // what is painted next.
    p.save();
    p.setFont(font);
    // An index past the end of the colours yields an invalid QColor instead of failing.
    p.setPen(colors_.value(i));
    // The name starts after the 65 of the small chart and has 72 of width, so both take 137 of the
    // item's 150. A longer name runs on past its box, as the text is not clipped.
    p.drawText(QRectF(chartBox.right(), r.top(), 72, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
               sampleX(d.x).toString());
    p.restore();
  }

  chart::CircularSeries getRadialBarCustomizedSeries() {
    const auto points = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {.x = "Vehicle", .y = 62.7, .pointColor = QColor::fromRgba(0xFF45BAA1), .text = "100%"},
        {.x = "Education", .y = 29.2, .pointColor = QColor::fromRgba(0xFFE6876F), .text = "100%"},
        {.x = "Home", .y = 85.2, .pointColor = QColor::fromRgba(0xFF9184CA), .text = "100%"},
        {.x = "Personal", .y = 45.7, .pointColor = QColor::fromRgba(0xFFEB608F), .text = "100%"},
    });
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::RadialBar, points);
    s.bind(points)
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .y([](const ChartSampleData& d, int) { return sampleNumber(d.y); })
        .color([](const ChartSampleData& d, int) { return d.pointColor; })
        .pointRadius([](const ChartSampleData& d, int) { return sampleText(d); });
    s.maximumValue = 100;
    s.radius = QStringLiteral("100%");
    s.innerRadius = QStringLiteral("50%");
    s.gap = QStringLiteral("10%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    s.legendIcon = chart::Shape::Circle;
    s.animationDuration = 0;
    return s;
  }

  chart::TooltipBehavior tooltip_;
  std::shared_ptr<const std::vector<ChartSampleData>> legendData_;
  // One icon for each row of legendData_, read with the same index.
  std::vector<chart::CircularChartAnnotation> legendIcons_;
  QList<QColor> colors_;
};

}  // namespace
}  // namespace radial_bar_customized_sample

std::unique_ptr<SampleViewState> RadialBarCustomized::createState() {
  return std::make_unique<radial_bar_customized_sample::RadialBarCustomizedState>();
}
