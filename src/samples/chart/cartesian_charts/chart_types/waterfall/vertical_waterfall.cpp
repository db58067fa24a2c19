/*
 * Shows three years of figures as three transposed waterfall charts in one row. The state creates
 * the widgets on the first build and keeps them; later builds only hand new chart descriptions to
 * the same views. One index ties a year's series, its view and its tooltip together, and index 0
 * is also the chart that keeps the category labels. The tooltips are set up in initState, before a
 * build reads them, and a touch in one chart hides those of the other two.
 */
#include "samples/chart/cartesian_charts/chart_types/waterfall/vertical_waterfall.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <chart/view/chart_view.h>

#include "samples/chart/common/cartesian_sample_state.h"

namespace vertical_waterfall_sample {
namespace {

// The rows below are filled by position, so the member order matters: name, value, then the two
// sum flags. A row that is a sum has no value of its own.
struct ChartSampleData {
  QString x;
  std::optional<double> y;
  bool intermediateSumPredicate = false;
  bool totalSumPredicate = false;
};

// The label style of the second and third charts' axes.
chart::TextStyle robotoStyle() {
  chart::TextStyle style;
  style.fontFamily = QStringLiteral("Roboto");
  style.fontSize = 12;
  style.fontWeight = QFont::Normal;
  return style;
}

class VerticalWaterFallState : public SampleViewState {
 public:
  void initState() override {
    for (chart::TooltipBehavior& t : tooltips_) t = chart::TooltipBehavior();
    SampleViewState::initState();
  }

  QWidget* build() override {
    // The pointer is null before the first build and again if the widget has been destroyed, so
    // the layout and the three views are made anew together in both cases.
    if (!content_) {
      content_ = new QWidget();
      auto* column = new QVBoxLayout(content_);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(0);
      // The empty heading of size 0: its family only, and no room taken (a font of size 0 is no font).
      auto* heading = new QLabel(QString(), content_);
      QFont font = heading->font();
      font.setFamily(QStringLiteral("Segoe UI"));
      font.setWeight(QFont::Normal);
      heading->setFont(font);
      heading->setFixedHeight(0);
      column->addWidget(heading);
      auto* row = new QHBoxLayout();
      row->setSpacing(0);
      // The first chart gets the larger share because it alone shows the category names.
      const int stretch[] = {40, 30, 30};
      for (int i = 0; i < 3; ++i) {
        views_[std::size_t(i)] = new chart::ChartView(content_);
        row->addWidget(views_[std::size_t(i)], stretch[i]);
      }
      column->addLayout(row, 1);
    }
    // Runs on each build, also when the widgets already exist, so that the charts follow the
    // current settings.
    getVerticalWaterfallChart();
    return content_;
  }

 private:
  void getVerticalWaterfallChart() {
    // The order is 2015, 2016, 2017 from left to right, and the position becomes the index passed
    // to chartOf.
    const std::vector<chart::CartesianSeries> series{getWaterFallSeries(), getWaterFallSecondSeries(),
                                                     getWaterFallThirdSeries()};
    for (std::size_t i = 0; i < 3; ++i) views_[i]->setChart(chartOf(i, series[i]));
  }

  chart::CartesianChart chartOf(std::size_t index, const chart::CartesianSeries& series) const {
    chart::CartesianChart c = cartesianSampleChart();
    c.isTransposed = true;
    c.title.textStyle.fontFamily = QStringLiteral("Normal");
    c.title.textStyle.fontSize = 12;
    c.title.textStyle.fontWeight = QFont::Normal;
    // Replaces the shared x axis outright, so its line, tick and grid settings must come after
    // this.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    // The leading 7F is the alpha, about half opaque; fromRgba keeps it.
    c.primaryXAxis.axisLine.color = QColor::fromRgba(0x7FB5B5B5);
    c.primaryXAxis.axisLine.width = 1;
    c.primaryXAxis.majorTickLines.size = 5;
    c.primaryXAxis.majorTickLines.width = 0;
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.visible = false;
    // The axis is hidden, but its range still scales the bars. The same 0 to 60 in the three
    // charts makes the years comparable, and it holds the highest running total, 51 in 2017.
    c.primaryYAxis.minimum = 0;
    c.primaryYAxis.maximum = 60;
    c.primaryYAxis.interval = 30;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    if (index > 0) {
      // The category names show once for the whole row, beside the first chart.
      c.margin = QMarginsF(0, 10, 10, 10);
      c.primaryXAxis.labelStyle = robotoStyle();
      c.primaryXAxis.onLabelRender = [](chart::AxisLabelArgs& args) { args.text.clear(); };
      c.primaryYAxis.labelStyle = robotoStyle();
      c.primaryYAxis.onLabelRender = [](chart::AxisLabelArgs&) {};
    }
    c.series.push_back(series);
    c.tooltip = tooltips_[index];
    // A touch in this chart closes the others' tooltips.
    std::vector<chart::TooltipBehavior> others;
    // For index 1 this collects the tooltips of charts 0 and 2. The handler captures the list by
    // value, as it runs after this method has returned.
    for (std::size_t k = 0; k < 3; ++k)
      if (k != index) others.push_back(tooltips_[k]);
    c.onChartTouchInteractionDown = [others](QPointF) {
      for (const chart::TooltipBehavior& t : others) t.hide();
    };
    return c;
  }

  chart::CartesianSeries getWaterFallSeries() const {
    return yearSeries(QStringLiteral("2015"), {46, -14, -9, 15, -13, -8});
  }
  chart::CartesianSeries getWaterFallSecondSeries() const {
    return yearSeries(QStringLiteral("2016"), {47, -15, -8, 10, -14, -9});
  }
  chart::CartesianSeries getWaterFallThirdSeries() const {
    return yearSeries(QStringLiteral("2017"), {51, -16, -11, 19, -15, -9});
  }

  // Income, sales, research and revenue, the balance, expense and tax, then the profit.
  chart::CartesianSeries yearSeries(const QString& name, const std::array<double, 6>& v) const {
    // The two sum rows carry only a flag, and the chart works out their size from the rows before
    // them. For 2015 the balance is 46 - 14 - 9 + 15 = 38, and the profit is 38 - 13 - 8 = 17. The
    // list sits behind a shared pointer because it is made here while the series bound to it is
    // returned.
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {QStringLiteral("Income"), v[0]},
        {QStringLiteral("Sales"), v[1]},
        {QStringLiteral("Research"), v[2]},
        {QStringLiteral("Revenue"), v[3]},
        {QStringLiteral("Balance"), std::nullopt, true},
        {QStringLiteral("Expense"), v[4]},
        {QStringLiteral("Tax"), v[5]},
        {QStringLiteral("Profit"), std::nullopt, false, true},
    });
    chart::CartesianSeries s(chart::SeriesType::Waterfall);
    s.name = name;
    s.bind(data)
        .x([](const ChartSampleData& d, int) { return d.x; })
        .y([](const ChartSampleData& d, int) { return d.y; })
        .intermediateSum([](const ChartSampleData& d, int) { return d.intermediateSumPredicate; })
        .totalSum([](const ChartSampleData& d, int) { return d.totalSumPredicate; });
    s.color = QColor::fromRgba(0xFF00BDAE);
    s.negativePointsColor = QColor::fromRgba(0xFFE56590);
    s.intermediateSumColor = QColor::fromRgba(0xFF4F81BC);
    s.totalSumColor = QColor::fromRgba(0xFF4F81BC);
    s.width = 0.7;
    s.connectorLineWidth = 1;
    s.dataLabel.alignment = chart::LabelAlignment::Middle;
    // Shown outside card view only.
    s.dataLabel.visible = !isCardView();
    return s;
  }

  std::array<chart::TooltipBehavior, 3> tooltips_;
  // Guards the raw pointers in views_: they are used only after build has found or made this
  // widget.
  QPointer<QWidget> content_;
  std::array<chart::ChartView*, 3> views_{};  // children of content_
};

}  // namespace
}  // namespace vertical_waterfall_sample

std::unique_ptr<SampleViewState> VerticalWaterFall::createState() {
  return std::make_unique<vertical_waterfall_sample::VerticalWaterFallState>();
}
