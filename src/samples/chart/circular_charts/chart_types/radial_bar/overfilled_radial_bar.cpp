/*
 * Draws three radial bars of step counts against a goal of 6000, two of them above it, with the
 * goal written in the middle. initState fills one shared list of records before the base class
 * sets itself up. Each build then binds that list to the series and gives the tooltip handler its
 * own pointer to it, so both read the same rows by the same index.
 */
#include "samples/chart/circular_charts/chart_types/radial_bar/overfilled_radial_bar.h"

#include <QPainter>
#include <chart/format/format.h>

#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace radial_bar_overfilled_sample {
namespace {

// One bar. The x text spells out the count and the goal by hand, as in "3.5k/6k" for a y of 3500,
// so it has to be changed along with y. The text field is the short name used for the label and
// the tooltip.
struct ChartData {
  QString x;
  double y = 0;
  QColor color;
  QString text;
};

class OverfilledRadialBarState : public CircularSampleState {
 public:
  void initState() override {
    tooltip_ = sampleTooltip();
    data_ = std::make_shared<const std::vector<ChartData>>(std::vector<ChartData>{
        {QStringLiteral("Low \n3.5k/6k"), 3500, QColor::fromRgba(0xFFEB618F), QStringLiteral("Low")},
        {QStringLiteral("Average \n7.2k/6k"), 7200, QColor::fromRgba(0xFF9184CA), QStringLiteral("Average")},
        {QStringLiteral("High \n10.5k/6k"), 10500, QColor::fromRgba(0xFF45BBA1), QStringLiteral("High")},
    });
    CircularSampleState::initState();
  }

 protected:
  chart::ChartDescription buildChart() override { return buildAngleRadialBarChart(); }

 private:
  chart::CircularChart buildAngleRadialBarChart() {
    chart::CircularChart c = circularSampleChart();
    c.key = newChartKey();
    chart::CircularChartAnnotation goal;
    goal.height = QStringLiteral("45%");
    goal.width = QStringLiteral("65%");
    goal.paint = [](QPainter& p, const QRectF& r) {
      QFont big = p.font();
      big.setPixelSize(15);
      big.setBold(true);
      // The small font starts as a copy of the big one, so it is bold as well.
      QFont small = big;
      small.setPixelSize(10);
      // The two lines are centred as one block: the first starts half of their joint height above
      // the centre, and the second starts right below the first.
      const double h = QFontMetricsF(big).height() + QFontMetricsF(small).height();
      p.setFont(big);
      p.drawText(QRectF(r.left(), r.center().y() - h / 2, r.width(), QFontMetricsF(big).height()), Qt::AlignCenter,
                 QStringLiteral("Goal -"));
      p.setFont(small);
      // The second line may be wider than the annotation, so its box is three times as wide and
      // starts one width further left. The centre stays the same: a box from 100 to 150 becomes 50
      // to 200, and both centre on 125.
      p.drawText(QRectF(r.left() - r.width(), r.center().y() - h / 2 + QFontMetricsF(big).height(), 3 * r.width(),
                        QFontMetricsF(small).height()),
                 Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("6k steps/day"));
    };
    c.annotations.push_back(goal);
    c.series.push_back(getRadialBarSeries());
    c.tooltip = tooltip_;
    // The record's text and its value in the default locale's compact currency.
    c.onTooltipRender = [data = data_](chart::TooltipArgs& args) {
      if (args.pointIndex < 0 || args.pointIndex >= int(data->size())) return;
      const ChartData& d = (*data)[size_t(args.pointIndex)];
      // The short text is used because x holds a line break and the counts.
      args.text = d.text + QStringLiteral(" : ") + chart::format::compactCurrency(d.y, QLocale());
    };
    return c;
  }

  chart::CircularSeries getRadialBarSeries() {
    // The helper gets no points, as these rows have a type of their own. The bind call below
    // supplies them.
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::RadialBar);
    s.bind(data_)
        .x([](const ChartData& d, int) { return d.x; })
        .y([](const ChartData& d, int) { return d.y; })
        .color([](const ChartData& d, int) { return d.color; })
        .label([](const ChartData& d, int) { return d.text; });
    // The maximum is the goal, not the largest value: 3500 is about 0.58 of a turn, 7200 is 1.2
    // and 10500 is 1.75.
    s.maximumValue = 6000;
    s.radius = QStringLiteral("100%");
    s.innerRadius = QStringLiteral("50%");
    s.gap = QStringLiteral("3%");
    s.cornerStyle = chart::CircularCornerStyle::BothCurve;
    s.dataLabel.visible = true;
    return s;
  }

  chart::TooltipBehavior tooltip_;
  std::shared_ptr<const std::vector<ChartData>> data_;
};

}  // namespace
}  // namespace radial_bar_overfilled_sample

std::unique_ptr<SampleViewState> OverfilledRadialBar::createState() {
  return std::make_unique<radial_bar_overfilled_sample::OverfilledRadialBarState>();
}
