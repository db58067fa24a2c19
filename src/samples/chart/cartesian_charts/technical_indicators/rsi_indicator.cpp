/*
 * Draws the weekly prices with their relative strength index on a second axis. initState sets the
 * period, the two levels and the zone switch, and each build copies them into a new indicator. The
 * blue line from indicatorOf shows the index, while the red and green lines mark the levels.
 */
#include "samples/chart/cartesian_charts/technical_indicators/rsi_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace rsi_indicator_sample {
namespace {

class RSIIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    overBought_ = 80;
    overSold_ = 20;
    showZones_ = true;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultRSIIndicator(); }

 private:
  chart::CartesianChart buildDefaultRSIIndicator() const {
    chart::TechnicalIndicator rsi = indicatorOf(chart::IndicatorType::Rsi);
    rsi.period = whole(period_);
    // The levels go in as doubles; only the period has to be a whole number. Both 80 and 20 lie
    // inside the axis from 10 to 110, so both lines can be seen.
    rsi.overBought = overBought_;
    rsi.overSold = overSold_;
    rsi.showZones = showZones_;
    rsi.upperLineColor = QColor(0xFFF44336);
    rsi.upperLineWidth = 2;
    rsi.lowerLineColor = QColor(0xFF4CAF50);
    rsi.lowerLineWidth = 2;
    rsi.yAxisName = QStringLiteral("yaxes");
    return indicatorChart(getDataLabelHilotSeries(), rsi, extraAxis(QStringLiteral("yaxes"), 10, 110, 20));
  }

  // The one price series, in a list of its own.
  std::vector<chart::CartesianSeries> getDataLabelHilotSeries() const { return {priceSeries()}; }

  double period_ = 0;
  double overBought_ = 0;
  double overSold_ = 0;
  bool showZones_ = false;
};

}  // namespace
}  // namespace rsi_indicator_sample

std::unique_ptr<SampleViewState> RSIIndicator::createState() {
  return std::make_unique<rsi_indicator_sample::RSIIndicatorState>();
}
