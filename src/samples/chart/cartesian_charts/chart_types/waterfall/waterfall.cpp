/*
 * Shows one year's income and costs as a waterfall, with a balance and a net profit the chart sums
 * itself. The values are kept in thousandths of the unit shown, so the callbacks for axis labels,
 * data labels and tooltips each turn them into texts ending in "B". The tooltip behaviour is made
 * in initState and passed to the chart at each build.
 */
#include "samples/chart/cartesian_charts/chart_types/waterfall/waterfall.h"

#include "samples/chart/common/cartesian_sample_state.h"

namespace waterfall_sample {
namespace {

// Rows are filled by position, and an empty y goes with one of the two sum flags.
struct ChartSampleData {
  QString x;
  std::optional<double> y;
  bool intermediateSumPredicate = false;
  bool totalSumPredicate = false;
};

class WaterFallState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip(QString());
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultWaterfallChart(); }

 private:
  chart::CartesianChart buildDefaultWaterfallChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::Wrap;
    c.primaryYAxis.minimum = 0;
    // The running total peaks at its first bar, 4700, so 5000 leaves the whole chart in range.
    c.primaryYAxis.maximum = 5000;
    c.primaryYAxis.interval = 1000;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.primaryYAxis.labelStyle.fontFamily = QStringLiteral("Roboto");
    c.primaryYAxis.labelStyle.fontSize = 12;
    c.primaryYAxis.labelStyle.fontWeight = QFont::Normal;
    // The cast drops the fraction, which works because the ticks are 1000 apart: 3000 becomes
    // "3B". With an interval of 500, the tick at 1500 would read "1B".
    c.primaryYAxis.onLabelRender = [](chart::AxisLabelArgs& args) {
      args.text = QString::number(qint64(args.value / 1000)) + QLatin1Char('B');
    };
    c.series.push_back(getWaterFallSeries());
    c.onDataLabelRender = [](chart::DataLabelArgs& args) {
      // These texts are matched to the rows by position, not computed, so a change to the data has
      // to be repeated here. The sums follow from the rows: 4700 - 1100 - 700 + 1200 = 4100 gives
      // "4.1B", and 4100 - 400 - 800 = 2900 gives "2.9B". An index outside 0 to 7 keeps the text
      // it came with.
      static const char* const texts[] = {"4.7B", "-1.1B", "-0.7B", "1.2B", "4.1B", "-0.4B", "-0.8B", "2.9B"};
      if (args.pointIndex >= 0 && args.pointIndex < 8) args.text = QString::fromLatin1(texts[args.pointIndex]);
    };
    c.tooltip = tooltipBehavior_;
    // The fraction is kept here, unlike on the axis: 4700 under Income reads "Income : 4.7B".
    c.onTooltipRender = [](chart::TooltipArgs& args) {
      args.text = args.x + QStringLiteral(" : ") + QString::number(args.y / 1000) + QLatin1Char('B');
    };
    return c;
  }

  static chart::CartesianSeries getWaterFallSeries() {
    const auto data = std::make_shared<const std::vector<ChartSampleData>>(std::vector<ChartSampleData>{
        {QStringLiteral("Income"), 4700},
        {QStringLiteral("Sales"), -1100},
        {QStringLiteral("Development"), -700},
        {QStringLiteral("Revenue"), 1200},
        {QStringLiteral("Balance"), std::nullopt, true},
        {QStringLiteral("Expense"), -400},
        {QStringLiteral("Tax"), -800},
        {QStringLiteral("Net Profit"), std::nullopt, false, true},
    });
    chart::CartesianSeries s(chart::SeriesType::Waterfall);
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
    s.dataLabel.visible = true;
    s.dataLabel.alignment = chart::LabelAlignment::Middle;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace waterfall_sample

std::unique_ptr<SampleViewState> WaterFall::createState() {
  return std::make_unique<waterfall_sample::WaterFallState>();
}
