/*
 * Draws the weekly prices with their momentum on a second axis. Momentum compares a close with the
 * one a period earlier, and 100 means no change. The period from initState is made whole on each
 * build.
 */
#include "samples/chart/cartesian_charts/technical_indicators/momentum_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace momentum_indicator_sample {
namespace {

class MomentummIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaulMomentumIndicator(); }

 private:
  chart::CartesianChart buildDefaulMomentumIndicator() const {
    chart::TechnicalIndicator momentum = indicatorOf(chart::IndicatorType::Momentum);
    momentum.period = whole(period_);
    momentum.centerLineColor = QColor(0xFFF44336);
    momentum.centerLineWidth = 2;
    momentum.yAxisName = QStringLiteral("yaxes");
    // The range 50 to 150 puts the centre line at 100 in the middle of the axis. In steps of 20
    // from 50, it lies between 90 and 110.
    return indicatorChart({priceSeries()}, momentum, extraAxis(QStringLiteral("yaxes"), 50, 150, 20));
  }

  double period_ = 0;
};

}  // namespace
}  // namespace momentum_indicator_sample

std::unique_ptr<SampleViewState> MomentummIndicator::createState() {
  return std::make_unique<momentum_indicator_sample::MomentummIndicatorState>();
}
