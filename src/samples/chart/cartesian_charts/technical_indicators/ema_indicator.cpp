/*
 * Draws an exponential moving average over the weekly prices. The average is itself a price, so
 * indicatorChart gets no extra axis. initState has to run before the first build, because the
 * period is 0 until then.
 */
#include "samples/chart/cartesian_charts/technical_indicators/ema_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace ema_indicator_sample {
namespace {

class EMAIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaulEMAIndicator(); }

 private:
  chart::CartesianChart buildDefaulEMAIndicator() const {
    chart::TechnicalIndicator ema = indicatorOf(chart::IndicatorType::Ema);
    ema.period = whole(period_);
    return indicatorChart({priceSeries()}, ema);
  }

  double period_ = 0;
};

}  // namespace
}  // namespace ema_indicator_sample

std::unique_ptr<SampleViewState> EMAIndicator::createState() {
  return std::make_unique<ema_indicator_sample::EMAIndicatorState>();
}
