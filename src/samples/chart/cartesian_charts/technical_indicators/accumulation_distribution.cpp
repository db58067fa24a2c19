/*
 * Draws the weekly prices together with an accumulation/distribution line on a second axis that
 * runs from -5 to 5 billion. The state adds no values of its own: a build uses the constants here
 * and the behaviours stored by makeBehaviors.
 */
#include "samples/chart/cartesian_charts/technical_indicators/accumulation_distribution.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace accumulation_distribution_sample {
namespace {

class AdIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultAdIndicator(); }

 private:
  chart::CartesianChart buildDefaultAdIndicator() const {
    chart::TechnicalIndicator ad = indicatorOf(chart::IndicatorType::AccumulationDistribution);
    ad.yAxisName = QStringLiteral("yaxes");
    // Made on every build; its labels in the short compact form of the locale ("5B").
    chart::Axis axis = extraAxis(QStringLiteral("yaxes"), -5000000000.0, 5000000000.0, 2500000000.0);
    axis.notation = chart::NumberNotation::CompactShort;
    // This indicator weighs each week by its volume, so the series has to be bound with volumes,
    // which priceSeries leaves out by default.
    return indicatorChart({priceSeries(true)}, ad, std::move(axis));
  }
};

}  // namespace
}  // namespace accumulation_distribution_sample

std::unique_ptr<SampleViewState> AdIndicator::createState() {
  return std::make_unique<accumulation_distribution_sample::AdIndicatorState>();
}
