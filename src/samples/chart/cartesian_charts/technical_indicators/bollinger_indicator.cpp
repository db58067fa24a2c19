/*
 * Draws Bollinger bands on the price axis itself, since they are measured in prices and need no
 * second axis. The period and the deviation set in initState pass through whole() into the
 * indicator on each build.
 */
#include "samples/chart/cartesian_charts/technical_indicators/bollinger_indicator.h"

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace bollinger_indicator_sample {
namespace {

class BollingerIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    standardDeviation_ = 1;
    makeBehaviors();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaulBollingerIndicator(); }

 private:
  chart::CartesianChart buildDefaulBollingerIndicator() const {
    chart::TechnicalIndicator bollinger = indicatorOf(chart::IndicatorType::Bollinger);
    bollinger.period = whole(period_);
    bollinger.standardDeviation = whole(standardDeviation_);
    bollinger.upperLineColor = QColor(0xFFF44336);
    bollinger.upperLineWidth = 2;
    bollinger.lowerLineColor = QColor(0xFF4CAF50);
    bollinger.lowerLineWidth = 2;
    // fromRgba keeps the alpha byte, 0x40 or about a quarter opaque, so the prices show through
    // the band. The plain QColor constructor used for the lines would ignore it and give a solid
    // colour.
    bollinger.bandColor = QColor::fromRgba(0x409E9E9E);
    // Replaces the 1500 ms that indicatorOf sets, so it has to follow that call.
    bollinger.animationDuration = 0;
    return indicatorChart({priceSeries()}, bollinger);
  }

  double period_ = 0;
  double standardDeviation_ = 0;
};

}  // namespace
}  // namespace bollinger_indicator_sample

std::unique_ptr<SampleViewState> BollingerIndicator::createState() {
  return std::make_unique<bollinger_indicator_sample::BollingerIndicatorState>();
}
