/*
 * Draws the weekly prices and, on a second axis, their MACD with line and histogram. initState
 * fills the periods and the MACD type, and buildDefaultMACDIndicator copies them into a new
 * indicator on each build. It is the averages' difference that is drawn, a number around zero,
 * which is why it cannot share the price axis from 70 to 130.
 */
#include "samples/chart/cartesian_charts/technical_indicators/macd_indicator.h"

#include <QStringList>

#include "samples/chart/cartesian_charts/technical_indicators/indicator_sample_state.h"

namespace macd_indicator_sample {
namespace {

class MACDIndicatorState : public IndicatorSampleState {
 public:
  void initState() override {
    CartesianSampleState::initState();
    period_ = 14;
    longPeriod_ = 5;
    shortPeriod_ = 2;
    macdType_ = chart::MacdType::Both;
    macdTypeList_ = {QStringLiteral("both"), QStringLiteral("line"), QStringLiteral("histogram")};
    makeBehaviors();
  }

  // The list is emptied before the base is disposed of, the reverse of the order in initState.
  void dispose() override {
    macdTypeList_.clear();
    IndicatorSampleState::dispose();
  }

 protected:
  chart::CartesianChart buildChart() override { return buildDefaultMACDIndicator(); }

 private:
  chart::CartesianChart buildDefaultMACDIndicator() const {
    chart::TechnicalIndicator macd = indicatorOf(chart::IndicatorType::Macd);
    macd.period = whole(period_);
    // The short period, 2, has to stay below the long one, 5: MACD is the fast average minus the
    // slow one, and swapping them would turn its sign.
    macd.shortPeriod = whole(shortPeriod_);
    macd.longPeriod = whole(longPeriod_);
    macd.macdType = macdType_;
    macd.macdLineColor = QColor(0xFFFF9800);
    macd.macdLineWidth = 2;
    macd.macdHistogramPositiveColor = QColor(0xFF4CAF50);
    macd.macdHistogramNegativeColor = QColor(0xFFF44336);
    // The same name goes to extraAxis below. That axis gets no fixed limits, just a step of 2.
    macd.yAxisName = QStringLiteral("agybrd");
    // Its price axis alone carries plain numbers.
    return indicatorChart({priceSeries()}, macd, extraAxis(QStringLiteral("agybrd"), std::nullopt, std::nullopt, 2),
                          false);
  }

  double period_ = 0;
  double longPeriod_ = 0;
  double shortPeriod_ = 0;
  chart::MacdType macdType_ = chart::MacdType::Both;
  // The choices of a settings panel the card view leaves out.
  QStringList macdTypeList_;
};

}  // namespace
}  // namespace macd_indicator_sample

std::unique_ptr<SampleViewState> MACDIndicator::createState() {
  return std::make_unique<macd_indicator_sample::MACDIndicatorState>();
}
