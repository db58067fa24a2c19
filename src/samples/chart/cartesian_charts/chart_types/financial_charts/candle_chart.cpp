/*
 * Builds a candle chart of weekly prices between January and October 2016. buildCandle sets a date
 * axis and a price axis, then getCandleSeries takes rows from weeklyPrices, overwrites four of
 * them with fixed prices and binds open, high, low and close. The candle style and trackball come
 * from fields set in initState.
 */
#include "samples/chart/cartesian_charts/chart_types/financial_charts/candle_chart.h"

#include "samples/chart/cartesian_charts/chart_types/financial_charts/weekly_prices.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace candle_sample {
namespace {

class CandleChartState : public CartesianSampleState {
 public:
  void initState() override {
    // Replaces the declared true, so the series is built with solid candles off.
    enableSolidCandle_ = false;
    trackballBehavior_ = chart::TrackballBehavior();
    CartesianSampleState::initState();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildCandle(); }

 private:
  chart::CartesianChart buildCandle() {
    chart::CartesianChart c = cartesianSampleChart();
    c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
    c.primaryXAxis.dateFormat = QStringLiteral("MMM");
    c.primaryXAxis.intervalType = chart::DateIntervalType::Months;
    c.primaryXAxis.interval = 3;
    // Dates go in as milliseconds since the epoch, taken at the start of the local day. With a
    // three-month step the labels fall on January, April, July and October.
    c.primaryXAxis.minimum = double(QDate(2016, 1, 1).startOfDay().toMSecsSinceEpoch());
    c.primaryXAxis.maximum = double(QDate(2016, 10, 1).startOfDay().toMSecsSinceEpoch());
    c.primaryXAxis.majorGridLines.width = 0;
    c.primaryYAxis.minimum = 60;
    c.primaryYAxis.maximum = 140;
    c.primaryYAxis.interval = 20;
    c.primaryYAxis.labelFormat = QStringLiteral("${value}");
    c.primaryYAxis.axisLine.width = 0;
    c.series.push_back(getCandleSeries());
    c.trackball = trackballBehavior_;
    return c;
  }

  chart::CartesianSeries getCandleSeries() {
    std::vector<ChartSampleData> rows = weeklyPrices(38, 0);
    setPrices(rows.front(), 98.97, 101.19, 95.36, 97.13);
    // The noted dates put row 0 on 11 January, since nine weeks of 7 days lead to 14 March. The
    // index is unchecked, so the list needs at least 34 rows for rows[33].
    setPrices(rows[9], 106.5, 106.5, 106.5, 106.5);       // 14 March
    setPrices(rows[33], 109.74, 109.74, 109.74, 109.74);  // 29 August
    setPrices(rows.back(), 111.64, 114.64, 111.55, 113.05);
    chart::CartesianSeries s(chart::SeriesType::Candle);
    s.name = QString::fromLatin1(kTicker);
    // Edits to the rows must end before this point, where they move into a const vector.
    s.bind(std::make_shared<const std::vector<ChartSampleData>>(std::move(rows)))
        .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
        .open([](const ChartSampleData& d, int) { return sampleNumber(d.open); })
        .high([](const ChartSampleData& d, int) { return sampleNumber(d.high); })
        .low([](const ChartSampleData& d, int) { return sampleNumber(d.low); })
        .close([](const ChartSampleData& d, int) { return sampleNumber(d.close); });
    s.enableSolidCandles = enableSolidCandle_;
    s.showIndicationForSameValues = true;
    s.width = 0.7;
    s.spacing = 0;
    return s;
  }

  bool enableSolidCandle_ = true;
  chart::TrackballBehavior trackballBehavior_;
};

}  // namespace
}  // namespace candle_sample

std::unique_ptr<SampleViewState> CandleChart::createState() {
  return std::make_unique<candle_sample::CandleChartState>();
}
