/*
 * Charts the weekly price span from low to high. getHiloSeries takes rows from weeklyPrices, sets
 * fixed prices on four of them and binds just the high and low, while buildHilo sets the date and
 * price ranges around them. initState has to make the tooltip before buildHilo passes it on.
 */
#include "samples/chart/cartesian_charts/chart_types/financial_charts/hilo_chart.h"

#include "samples/chart/cartesian_charts/chart_types/financial_charts/weekly_prices.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace hilo_sample {
namespace {

class HiloChartState : public CartesianSampleState {
 public:
  void initState() override {
    tooltipBehavior_ = sampleTooltip();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildHilo(); }

 private:
  chart::CartesianChart buildHilo() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("MMMd");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Months;
    c.primaryXAxis.minimum = double(QDate(2016, 1, 1).startOfDay().toMSecsSinceEpoch());
    c.primaryXAxis.maximum = double(QDate(2016, 7, 1).startOfDay().toMSecsSinceEpoch());
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 60;
    c.primaryYAxis.maximum = 140;
    c.primaryYAxis.interval = 20;
    // The dollar sign is plain text ahead of the placeholder, so 60 reads as $60.
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.axisLine.width = 0;
    c.series.push_back(getHiloSeries());
    c.tooltip = tooltipBehavior_;
    return c;
  }

  chart::CartesianSeries getHiloSeries() {
    std::vector<ChartSampleData> rows = weeklyPrices(25, 0.4);
    setPrices(rows.front(), 98.97, 101.19, 95.36, 97.13);
    // Four equal prices make high and low meet, here at 94.0237, so the row has no height;
    // showIndicationForSameValues below asks for a mark there all the same.
    setPrices(rows[6], 94.0237, 94.0237, 94.0237, 94.0237);  // 22 February
    setPrices(rows[21], 101.89, 101.89, 101.89, 101.89);     // 6 June
    setPrices(rows.back(), 93.0, 96.465, 91.5, 95.0);
    chart::CartesianSeries s(chart::SeriesType::Hilo);
    s.name = QString::fromLatin1(kTicker);
    s.color = QColor(0xC06C84);
    s.spacing = 0;
    // Moving the rows avoids a copy and leaves the local vector unfit for reading, so edits belong
    // above.
    s.bind(std::make_shared<const std::vector<ChartSampleData>>(std::move(rows)))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .high([](const ChartSampleData& d, int) { return sampleNumber(d.high); })
        .low([](const ChartSampleData& d, int) { return sampleNumber(d.low); });
    s.showIndicationForSameValues = true;
    return s;
  }

  chart::TooltipBehavior tooltipBehavior_;
};

}  // namespace
}  // namespace hilo_sample

std::unique_ptr<SampleViewState> HiloChart::createState() { return std::make_unique<hilo_sample::HiloChartState>(); }
