/*
 * Supplies the parts from which the indicator samples put their charts together. A sample calls
 * makeBehaviors once in initState; on each build it takes an indicator from indicatorOf, a series
 * from priceSeries and, where the scale differs from the prices, an axis from extraAxis, then
 * hands them to indicatorChart. The indicator finds its source series by name, so indicatorOf and
 * priceSeries both use the ticker. The two behaviours are the state these methods share.
 */
#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

#include <cmath>

#include "app/data/model/chart/chart_sample_data.h"
#include "samples/chart/cartesian_charts/chart_types/financial_charts/weekly_prices.h"
#include "samples/chart/cartesian_charts/technical_indicators/indicator_data_source.h"

void IndicatorSampleState::makeBehaviors() {
  trackballBehavior_ = chart::TrackballBehavior();
  trackballBehavior_->enable = false;
  trackballBehavior_->tooltipDisplayMode = chart::TrackballDisplayMode::GroupAllPoints;
  tooltipBehavior_ = sampleTooltip();
}

chart::TechnicalIndicator IndicatorSampleState::indicatorOf(chart::IndicatorType type) {
  chart::TechnicalIndicator t(type);
  t.seriesName = QString::fromLatin1(kTicker);
  t.visible = true;
  t.signalLineColor = QColor(0xFF2196F3);
  t.signalLineWidth = 2;
  t.dashArray.clear();
  t.animationDuration = 1500;
  t.animationDelay = 0;
  t.visibleInLegend = true;
  return t;
}

// The name has to be repeated in the indicator's yAxisName. A bound passed as nullopt stays unset,
// so the axis gets no fixed limit on that side.
chart::Axis IndicatorSampleState::extraAxis(const QString& name, std::optional<double> minimum,
                                            std::optional<double> maximum, double interval) {
  chart::Axis a(chart::AxisKind::Numeric);
  a.name = name;
  a.opposedPosition = true;
  a.minimum = minimum;
  a.maximum = maximum;
  a.interval = interval;
  a.axisLine.width = 0;
  a.majorGridLines.width = 0;
  return a;
}

chart::CartesianSeries IndicatorSampleState::priceSeries(bool withVolume) {
  chart::CartesianSeries prices(chart::SeriesType::HiloOpenClose);
  prices.name = QString::fromLatin1(kTicker);
  prices.opacity = 0.7;
  prices.emptyPointMode = chart::EmptyPointMode::Zero;
  // The series shares ownership of the fresh records, so they outlive this call.
  auto bound = prices.bind(std::make_shared<const std::vector<ChartSampleData>>(getChartData()));
  bound.x([](const ChartSampleData& d, int) { return sampleX(d.x); })
      .open([](const ChartSampleData& d, int) { return sampleNumber(d.open); })
      .high([](const ChartSampleData& d, int) { return sampleNumber(d.high); })
      .low([](const ChartSampleData& d, int) { return sampleNumber(d.low); })
      .close([](const ChartSampleData& d, int) { return sampleNumber(d.close); });
  if (withVolume) bound.volume([](const ChartSampleData& d, int) { return sampleNumber(d.volume); });
  return prices;
}

chart::CartesianChart IndicatorSampleState::indicatorChart(std::vector<chart::CartesianSeries> series,
                                                           const chart::TechnicalIndicator& indicator,
                                                           std::optional<chart::Axis> axis, bool dollarLabels) const {
  chart::CartesianChart c = cartesianSampleChart();
  c.plotAreaBorderWidth = 0;
  c.legend.visible = false;
  // Replaces the whole axis, so the settings below have to come after it; the value axis is only
  // adjusted.
  c.primaryXAxis = chart::Axis(chart::AxisKind::DateTime);
  c.primaryXAxis.datePattern = QStringLiteral("MMM");
  c.primaryXAxis.interval = 3;
  // Local midnight, as in the records' dates, so that both fall on the same time scale whatever
  // the time zone.
  c.primaryXAxis.minimum = double(QDate(2016, 1, 1).startOfDay().toMSecsSinceEpoch());
  c.primaryXAxis.maximum = double(QDate(2017, 1, 1).startOfDay().toMSecsSinceEpoch());
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.minimum = 70;
  c.primaryYAxis.maximum = 130;
  c.primaryYAxis.interval = 20;
  c.primaryYAxis.axisLine.width = 0;
  // The chart puts the number in place of {value}: 90 reads "$90".
  if (dollarLabels) c.primaryYAxis.labelFormat = QStringLiteral("${value}");
  if (axis) c.axes.push_back(std::move(*axis));
  c.series = std::move(series);
  c.indicators.push_back(indicator);
  // Before makeBehaviors has run both are empty, and the chart keeps the trackball and tooltip it
  // came with.
  if (trackballBehavior_) c.trackball = *trackballBehavior_;
  if (tooltipBehavior_) c.tooltip = *tooltipBehavior_;
  return c;
}

// Cuts toward zero and does not round: 14.9 gives 14 and -2.5 gives -2. The value must be finite
// and fit an int, or the conversion is undefined.
int IndicatorSampleState::whole(double value) { return int(std::trunc(value)); }
