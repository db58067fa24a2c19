/*
 * Draws a triangular moving average over the weekly prices. Such an average smooths twice and
 * gives the middle of its period the most weight, but its values are still prices, so it needs no
 * axis of its own.
 */
#include "samples/chart/cartesian_charts/technical_indicators/tma_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace tma_indicator_sample {
namespace {

class TMAIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaulTMAIndicator(); }

 private:
  chart::CartesianChart buildDefaulTMAIndicator() const {
    chart::TechnicalIndicator tma = indicatorOf(chart::IndicatorType::Tma);
    tma.period = whole(period_);
    return indicatorChart({priceSeries()}, tma);
  }

  double period_ = 0;
};

}  // namespace
}  // namespace tma_indicator_sample

std::unique_ptr<SampleViewState> TMAIndicator::createState() {
  return std::make_unique<tma_indicator_sample::TMAIndicatorState>();
}
