/*
 * Draws the weekly prices with their average true range on a second axis from 2 to 10. initState
 * sets the period and the behaviours, and each build reads them to make the indicator, the series
 * and the axis anew.
 */
#include "samples/chart/cartesian_charts/technical_indicators/atr_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace atr_indicator_sample {
namespace {

class ATRIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultATRIndicator(); }

 private:
  chart::CartesianChart buildDefaultATRIndicator() const {
    chart::TechnicalIndicator atr = indicatorOf(chart::IndicatorType::Atr);
    atr.period = whole(period_);
    // Must equal the name given to extraAxis below: the name is what ties the indicator to that
    // axis.
    atr.yAxisName = QStringLiteral("yaxes");
    return indicatorChart({priceSeries()}, atr, extraAxis(QStringLiteral("yaxes"), 2, 10, 2));
  }

  double period_ = 0;
};

}  // namespace
}  // namespace atr_indicator_sample

std::unique_ptr<SampleViewState> ATRIndicator::createState() {
  return std::make_unique<atr_indicator_sample::ATRIndicatorState>();
}
