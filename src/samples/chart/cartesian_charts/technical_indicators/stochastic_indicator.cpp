/*
 * Draws the weekly prices with a stochastic oscillator on a second axis. initState sets three
 * periods, two levels and the zone switch, and each build copies them into a new indicator. The
 * oscillator has two moving lines, so a yellow period line joins the blue signal line that
 * indicatorOf sets up.
 */
#include "samples/chart/cartesian_charts/technical_indicators/stochastic_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace stochastic_indicator_sample {
namespace {

class StochasticcIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    overBought_ = 80;
    overSold_ = 20;
    kPeriod_ = 3;
    dPeriod_ = 5;
    showZones_ = true;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultStochasticIndicator(); }

 private:
  chart::CartesianChart buildDefaultStochasticIndicator() const {
    chart::TechnicalIndicator stochastic = indicatorOf(chart::IndicatorType::Stochastic);
    // The base period, 14, is the span of weeks whose highest high and lowest low the close is
    // compared with; the K and D periods, 3 and 5, smooth the result. All three must be whole
    // numbers, while the levels stay doubles.
    stochastic.period = whole(period_);
    stochastic.kPeriod = whole(kPeriod_);
    stochastic.dPeriod = whole(dPeriod_);
    stochastic.overBought = overBought_;
    stochastic.overSold = overSold_;
    stochastic.showZones = showZones_;
    stochastic.upperLineColor = QColor(0xFFF44336);
    stochastic.upperLineWidth = 2;
    stochastic.lowerLineColor = QColor(0xFF4CAF50);
    stochastic.lowerLineWidth = 2;
    stochastic.periodLineColor = QColor(0xFFFFEB3B);
    stochastic.periodLineWidth = 2;
    stochastic.yAxisName = QStringLiteral("yaxes");
    return indicatorChart({priceSeries()}, stochastic, extraAxis(QStringLiteral("yaxes"), 10, 110, 20));
  }

  double period_ = 0;
  double overBought_ = 0;
  double overSold_ = 0;
  double kPeriod_ = 0;
  double dPeriod_ = 0;
  bool showZones_ = false;
};

}  // namespace
}  // namespace stochastic_indicator_sample

std::unique_ptr<SampleViewState> StochasticcIndicator::createState() {
  return std::make_unique<stochastic_indicator_sample::StochasticcIndicatorState>();
}
