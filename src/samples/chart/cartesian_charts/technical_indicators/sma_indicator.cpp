/*
 * Draws a simple moving average over the weekly prices, on the same axis because both are prices.
 * initState stores the period, and each build passes it to a new indicator and fetches the prices
 * again.
 */
#include "samples/chart/cartesian_charts/technical_indicators/sma_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace sma_indicator_sample {
namespace {

class SMAIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaulSMAIndicator(); }

 private:
  chart::CartesianChart buildDefaulSMAIndicator() const {
    chart::TechnicalIndicator sma = indicatorOf(chart::IndicatorType::Sma);
    // With a period of 14 each point averages 14 weekly closes, so the line cannot start at the
    // first of the 52 weeks.
    sma.period = whole(period_);
    return indicatorChart({priceSeries()}, sma);
  }

  double period_ = 0;
};

}  // namespace
}  // namespace sma_indicator_sample

std::unique_ptr<SampleViewState> SMAIndicator::createState() {
  return std::make_unique<sma_indicator_sample::SMAIndicatorState>();
}
