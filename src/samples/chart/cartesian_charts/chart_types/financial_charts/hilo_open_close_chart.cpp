/*
 * Builds an open-high-low-close chart of weekly prices across 2016. initState switches on the
 * trackball, which buildHiloOpenClose attaches after setting the axes and adding the series.
 * getHiloOpenCloseSeries overwrites four of the weekly rows and then hands the list to the series,
 * whose accessors read the date and four prices from a row.
 */
#include "samples/chart/cartesian_charts/chart_types/financial_charts/hilo_open_close_chart.h"

#include "samples/chart/cartesian_charts/chart_types/financial_charts/weekly_prices.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace hilo_open_close_sample {
namespace {

class HiloOpenCloseChartState : public CartesianSampleState {
 public:
  void initState() override {
    trackballBehavior_ = chart::TrackballBehavior();
    // The assignment above replaces the whole object, so this setting has to follow it.
    trackballBehavior_.enable = true;
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildHiloOpenClose(); }

 private:
  // The state's trackball is shown, with the library's defaults.
  chart::CartesianChart buildHiloOpenClose() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("MMM");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Months;
    c.primaryXAxis.interval = 3;
    // Both ends are the first of January, a year apart, so three-month steps give January, April,
    // July, October and January again.
    c.primaryXAxis.minimum = double(QDate(2016, 1, 1).startOfDay().toMSecsSinceEpoch());
    c.primaryXAxis.maximum = double(QDate(2017, 1, 1).startOfDay().toMSecsSinceEpoch());
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 60;
    c.primaryYAxis.maximum = 140;
    c.primaryYAxis.interval = 20;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.axisLine.width = 0;
    c.series.push_back(getHiloOpenCloseSeries());
    c.trackball = trackballBehavior_;
    return c;
  }

  chart::CartesianSeries getHiloOpenCloseSeries() {
    std::vector<ChartSampleData> rows = weeklyPrices(51, 0.8);
    setPrices(rows.front(), 98.97, 101.19, 95.36, 97.13);
    setPrices(rows[6], 98.0237, 98.0237, 98.0237, 98.0237);  // 22 February
    // Row 45 lies 45 times 7, or 315, days after row 0 on 11 January. The list must hold at least
    // 46 rows, as the index is not checked.
    setPrices(rows[45], 115.42, 115.42, 115.42, 115.42);     // 21 November
    setPrices(rows.back(), 116.52, 118.0166, 115.43, 115.82);
    chart::CartesianSeries s(chart::SeriesType::HiloOpenClose);
    s.name = QString::fromLatin1(kTicker);
    s.bind(std::make_shared<const std::vector<ChartSampleData>>(std::move(rows)))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .open([](const ChartSampleData& d, int) { return sampleNumber(d.open); })
        .high([](const ChartSampleData& d, int) { return sampleNumber(d.high); })
        .low([](const ChartSampleData& d, int) { return sampleNumber(d.low); })
        .close([](const ChartSampleData& d, int) { return sampleNumber(d.close); });
    // Two of the rows above have open, high, low and close equal, and this asks for a mark on
    // them.
    s.showIndicationForSameValues = true;
    s.width = 0.7;
    s.spacing = 0;
    return s;
  }

  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace hilo_open_close_sample

std::unique_ptr<SampleViewState> HiloOpenCloseChart::createState() {
  return std::make_unique<hilo_open_close_sample::HiloOpenCloseChartState>();
}
