#include <QFile>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>

#include <cmath>

#include "chart_test_support.h"
#include "indicator/indicator_values.h"
#include "view/cartesian_scene.h"

using namespace chart;
using namespace charttest;

// Named, so that its helpers never meet another test file's in a unity batch.
namespace indicator_tests {
namespace {

struct Week {
  double open, high, low, close, volume;
};

// The weekly prices the indicator samples draw; indicator_reference.py reads the same file.
const std::vector<Week>& weeks() {
  static const std::vector<Week> rows = [] {
    std::vector<Week> out;
    QFile f(QStringLiteral(CHART_FIXTURE_DIR "/weekly_prices.csv"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    f.readLine();  // the header
    while (!f.atEnd()) {
      const QList<QByteArray> v = f.readLine().trimmed().split(',');
      if (v.size() == 5)
        out.push_back({v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble()});
    }
    return out;
  }();
  return rows;
}

IndicatorInput input(const std::vector<Week>& rows) {
  IndicatorInput in;
  for (const Week& w : rows) {
    in.high.push_back(w.high), in.low.push_back(w.low), in.close.push_back(w.close), in.volume.push_back(w.volume);
  }
  return in;
}

// The parameters the indicator samples pass.
TechnicalIndicator sampleIndicator(IndicatorType type) {
  TechnicalIndicator t(type);
  t.seriesName = "PRC";
  t.period = 14;
  t.standardDeviation = 1;
  t.kPeriod = 3;
  t.dPeriod = 5;
  t.shortPeriod = 2;
  t.longPeriod = 5;
  return t;
}

// The prices as a hilo-open-close series over x = the week's index.
CartesianSeries prices(const std::vector<Week>& rows) {
  CartesianSeries s(SeriesType::HiloOpenClose);
  s.name = "PRC";
  s.color = QColor(0x80, 0x80, 0x80);
  s.animationDuration = 0;
  s.bind(rows)
      .x([](const Week&, int i) { return double(i); })
      .open([](const Week& w, int) { return w.open; })
      .high([](const Week& w, int) { return w.high; })
      .low([](const Week& w, int) { return w.low; })
      .close([](const Week& w, int) { return w.close; })
      .volume([](const Week& w, int) { return w.volume; });
  return s;
}

// A white chart of the prices (hidden, so that only the indicator draws) and one indicator.
CartesianChart indicatorChart(const TechnicalIndicator& t, double yMin, double yMax) {
  CartesianChart c;
  c.backgroundColor = Qt::white;
  c.plotAreaBorderWidth = 0;
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis.majorGridLines.width = 0;
  c.primaryYAxis.minimum = yMin;
  c.primaryYAxis.maximum = yMax;
  CartesianSeries s = prices(weeks());
  s.visible = false;
  c.series.push_back(s);
  c.indicators.push_back(t);
  return c;
}

CartesianScene scene(const CartesianChart& c, QSizeF size = {600, 400}) {
  return CartesianScene(c, QRectF(QPointF(), size), Theme::light(), nullptr);
}

const QColor kSignalBlue(0x21, 0x96, 0xF3);

}  // namespace

// Against reference_values printed by indicator_reference.py, which computes them on its own.
TEST(IndicatorValues, StandardDefinitionsMatchTheReferenceScript) {
  ASSERT_EQ(weeks().size(), 52u);
  using Line = std::vector<double> IndicatorValues::*;
  struct Row {
    const char* name;
    IndicatorType type;
    Line line;
    int first;
    int at1;
    double value1;
    int at2;
    double value2;
  };
  const Row rows[] = {
      {"sma", IndicatorType::Sma, &IndicatorValues::signal, 13, 13, 100.6657, 40, 108.3457},
      {"ema", IndicatorType::Ema, &IndicatorValues::signal, 13, 14, 101.8903, 51, 112.6188},
      {"tma", IndicatorType::Tma, &IndicatorValues::signal, 26, 26, 100.8443, 45, 106.1057},
      {"bollinger middle", IndicatorType::Bollinger, &IndicatorValues::signal, 13, 13, 100.6657, 30, 97.5707},
      {"bollinger upper", IndicatorType::Bollinger, &IndicatorValues::upper, 13, 13, 105.8318, 30, 101.8732},
      {"bollinger lower", IndicatorType::Bollinger, &IndicatorValues::lower, 13, 13, 95.4997, 30, 93.2682},
      {"rsi", IndicatorType::Rsi, &IndicatorValues::signal, 14, 14, 69.8858, 51, 60.2246},
      {"stochastic %K", IndicatorType::Stochastic, &IndicatorValues::signal, 15, 15, 78.6406, 40, 90.9459},
      {"stochastic %D", IndicatorType::Stochastic, &IndicatorValues::period, 19, 19, 34.8885, 40, 86.1115},
      {"macd", IndicatorType::Macd, &IndicatorValues::macd, 4, 4, -1.9560, 30, 3.3976},
      {"macd signal", IndicatorType::Macd, &IndicatorValues::signal, 17, 17, 0.1645, 51, 0.7019},
      {"macd histogram", IndicatorType::Macd, &IndicatorValues::histogram, 17, 17, -4.9191, 51, 0.3635},
      {"momentum", IndicatorType::Momentum, &IndicatorValues::signal, 14, 14, 113.2941, 51, 102.7593},
      {"atr", IndicatorType::Atr, &IndicatorValues::signal, 13, 13, 5.4638, 51, 4.4253},
      {"accumulation/distribution", IndicatorType::AccumulationDistribution, &IndicatorValues::signal, 0, 0,
       -304404249.0021, 51, 191924798.6551},
  };
  const IndicatorInput in = input(weeks());
  for (const Row& r : rows) {
    const IndicatorValues v = computeIndicator(sampleIndicator(r.type), in);
    const std::vector<double>& line = v.*r.line;
    ASSERT_EQ(line.size(), 52u) << r.name;
    EXPECT_EQ(IndicatorValues::firstIndex(line), r.first) << r.name;
    // Rounded as the script prints them: half a unit of the last place, relative for A/D's hundreds of millions.
    const double slack = std::abs(r.value1) > 1e6 ? 0.01 : 0.00005;
    EXPECT_NEAR(line[std::size_t(r.at1)], r.value1, slack) << r.name << " at " << r.at1;
    EXPECT_NEAR(line[std::size_t(r.at2)], r.value2, slack) << r.name << " at " << r.at2;
  }
}

TEST(IndicatorValues, ShortOrBrokenInputGivesGapsNotGarbage) {
  const IndicatorInput in = input(weeks());
  struct Case {
    const char* name;
    TechnicalIndicator indicator;
  };
  auto withPeriod = [](IndicatorType t, int period) {
    TechnicalIndicator i = sampleIndicator(t);
    i.period = period;
    return i;
  };
  // A period of 0 or below, or longer than the data, leaves every line empty of values.
  for (IndicatorType t : {IndicatorType::Sma, IndicatorType::Ema, IndicatorType::Tma, IndicatorType::Bollinger,
                          IndicatorType::Rsi, IndicatorType::Stochastic, IndicatorType::Momentum, IndicatorType::Atr}) {
    for (int period : {0, -3, 60}) {
      const IndicatorValues v = computeIndicator(withPeriod(t, period), in);
      EXPECT_EQ(IndicatorValues::firstIndex(v.signal), -1) << int(t) << " period " << period;
    }
  }
  TechnicalIndicator macd = sampleIndicator(IndicatorType::Macd);
  macd.longPeriod = 0;
  EXPECT_EQ(IndicatorValues::firstIndex(computeIndicator(macd, in).histogram), -1);
  // No points at all.
  EXPECT_TRUE(computeIndicator(sampleIndicator(IndicatorType::Rsi), IndicatorInput{}).signal.empty());

  // A missing close: the averages whose window holds it have no value, the later ones again do.
  IndicatorInput gap = in;
  gap.close[20] = std::nan("");
  TechnicalIndicator sma = sampleIndicator(IndicatorType::Sma);
  sma.period = 3;
  const IndicatorValues s = computeIndicator(sma, gap);
  EXPECT_FALSE(std::isnan(s.signal[19]));
  EXPECT_TRUE(std::isnan(s.signal[20]) && std::isnan(s.signal[22]));
  EXPECT_NEAR(s.signal[23], (in.close[21] + in.close[22] + in.close[23]) / 3, 1e-9);

  // A week without range (high = low) adds no money flow and gives a stochastic window of no span
  // its middle rather than a division by zero.
  IndicatorInput flat{{10, 10, 10}, {10, 10, 10}, {10, 10, 10}, {5e6, 5e6, 5e6}};
  const IndicatorValues ad = computeIndicator(TechnicalIndicator(IndicatorType::AccumulationDistribution), flat);
  EXPECT_EQ(ad.signal, (std::vector<double>{0, 0, 0}));
  TechnicalIndicator stochastic(IndicatorType::Stochastic);
  stochastic.period = 2, stochastic.kPeriod = 1, stochastic.dPeriod = 1;
  EXPECT_EQ(computeIndicator(stochastic, flat).signal[2], 50);
  // A zero close before does not divide momentum by zero.
  IndicatorInput zero{{1, 1, 1}, {1, 1, 1}, {0, 4, 6}, {1, 1, 1}};
  TechnicalIndicator momentum(IndicatorType::Momentum);
  momentum.period = 1;
  const IndicatorValues m = computeIndicator(momentum, zero);
  EXPECT_TRUE(std::isnan(m.signal[1]));
  EXPECT_DOUBLE_EQ(m.signal[2], 150);
}

TEST(IndicatorDrawing, BollingerFillsTheBandBetweenItsRedAndGreenLines) {
  TechnicalIndicator t = sampleIndicator(IndicatorType::Bollinger);
  const CartesianChart c = indicatorChart(t, 70, 130);
  const CartesianScene sc = scene(c);
  const QImage image = render(c, {600, 400});
  saveArtefact(image, "indicator_bollinger");
  const IndicatorValues v = computeIndicator(t, input(weeks()));
  const double x = sc.xScale().toPx(30);
  const auto at = [&](double y) { return QPointF(x, sc.yScale().toPx(y)); };
  EXPECT_TRUE(near(image, at(v.upper[30]), QColor(0xF4, 0x43, 0x36), 80));
  EXPECT_TRUE(near(image, at(v.lower[30]), QColor(0x4C, 0xAF, 0x50), 80));
  EXPECT_TRUE(near(image, at(v.signal[30]), kSignalBlue, 80));
  // Inside the band: white under grey at a quarter opacity; outside it, white.
  const QColor band(0xE7, 0xE7, 0xE7);
  EXPECT_TRUE(near(image, at((v.upper[30] + v.signal[30]) / 2), band, 12));
  EXPECT_TRUE(near(image, at((v.lower[30] + v.signal[30]) / 2), band, 12));
  EXPECT_TRUE(near(image, at(v.upper[30] + 3), Qt::white, 3));
  EXPECT_TRUE(near(image, at(v.lower[30] - 3), Qt::white, 3));
  // Nothing before the first value at index 13.
  const QRect early = QRectF(QPointF(sc.plotRect().left(), sc.plotRect().top()),
                             QPointF(sc.xScale().toPx(12.5), sc.plotRect().bottom()))
                          .toRect();
  EXPECT_EQ(count(image, kSignalBlue, early, 60), 0);
}

TEST(IndicatorDrawing, MacdHistogramIsGreenAboveZeroAndRedBelow) {
  TechnicalIndicator t = sampleIndicator(IndicatorType::Macd);
  const CartesianChart c = indicatorChart(t, -8, 8);
  const CartesianScene sc = scene(c);
  const QImage image = render(c, {600, 400});
  saveArtefact(image, "indicator_macd");
  const IndicatorValues v = computeIndicator(t, input(weeks()));
  ASSERT_LT(v.histogram[17], 0);
  ASSERT_GT(v.histogram[51], 0);
  const auto bar = [&](int i) {
    return QPointF(sc.xScale().toPx(i) + 1, sc.yScale().toPx(v.histogram[std::size_t(i)] * 0.3));
  };
  EXPECT_TRUE(near(image, bar(17), QColor(0xF4, 0x43, 0x36), 40));
  EXPECT_TRUE(near(image, bar(51), QColor(0x4C, 0xAF, 0x50), 40));
  // Before the signal exists there are no bars, but the MACD line (orange) is drawn from index 4.
  EXPECT_TRUE(near(image, {sc.xScale().toPx(10), sc.yScale().toPx(-0.2)}, Qt::white, 3));
  EXPECT_TRUE(near(image, {sc.xScale().toPx(4) + 1, sc.yScale().toPx(v.macd[4])}, QColor(0xFF, 0x98, 0x00), 90));
}

TEST(IndicatorDrawing, AnExtraAxisOnTheOppositeSideScalesTheIndicator) {
  TechnicalIndicator t = sampleIndicator(IndicatorType::Rsi);
  t.yAxisName = "yaxes";
  CartesianChart c = indicatorChart(t, 70, 130);
  Axis extra;
  extra.name = "yaxes";
  extra.opposedPosition = true;
  extra.minimum = 10;
  extra.maximum = 110;
  extra.interval = 20;
  extra.majorGridLines.width = 0;
  extra.axisLine.width = 0;
  c.axes.push_back(extra);
  const CartesianScene sc = scene(c);
  const QImage image = render(c, {600, 400});
  saveArtefact(image, "indicator_rsi_axis");
  const QRectF plot = sc.plotRect();
  // Labels stand right of the plot as well as left of it.
  const QRect right = QRectF(QPointF(plot.right() + 2, plot.top()), QPointF(599, plot.bottom())).toRect();
  const QRect left = QRectF(QPointF(0, plot.top()), QPointF(plot.left() - 2, plot.bottom())).toRect();
  const auto ink = [&](const QRect& r) { return r.width() * r.height() - count(image, Qt::white, r, 30); };
  EXPECT_GT(ink(right), 100);
  EXPECT_GT(ink(left), 100);
  // RSI 69.89 at index 14, on the 10-110 axis.
  const double y = plot.top() + (110 - 69.8858) / 100 * plot.height();
  EXPECT_TRUE(near(image, {sc.xScale().toPx(14) + 1, y}, kSignalBlue, 80));
  // Overbought red at 80, oversold green at 20, across the data.
  EXPECT_TRUE(near(image, {sc.xScale().toPx(30), plot.top() + 0.3 * plot.height()}, QColor(0xF4, 0x43, 0x36), 60));
  EXPECT_TRUE(near(image, {sc.xScale().toPx(2), plot.top() + 0.9 * plot.height()}, QColor(0x4C, 0xAF, 0x50), 60));
  // The zone between the levels is tinted, above overbought is not.
  EXPECT_FALSE(near(image, {sc.xScale().toPx(2), plot.top() + 0.5 * plot.height()}, Qt::white, 3));
  EXPECT_TRUE(near(image, {sc.xScale().toPx(2), plot.top() + 0.2 * plot.height()}, Qt::white, 3));
}

TEST(IndicatorDrawing, LinesDrawInOverTheirAnimationAndTheLegendHasAnEntry) {
  auto clock = std::make_shared<ManualClock>();
  ChartView view;
  view.setClock(clock);
  view.resize(600, 400);
  CartesianChart c = indicatorChart(sampleIndicator(IndicatorType::Momentum), 50, 150);
  c.indicators.front().centerLineWidth = 0;
  TechnicalIndicator unnamed = sampleIndicator(IndicatorType::Sma);
  unnamed.seriesName = "no such series";  // draws nothing and breaks nothing
  c.indicators.push_back(unnamed);
  view.setChart(c);
  const QRectF plot = scene(c).plotRect();
  const QRect leftHalf = QRectF(plot.topLeft(), QPointF(plot.center().x(), plot.bottom())).toRect();
  const QRect rightHalf = QRectF(QPointF(plot.center().x() + 30, plot.top()), plot.bottomRight()).toRect();
  EXPECT_EQ(count(view.grab().toImage(), kSignalBlue, plot.toRect(), 60), 0) << "nothing at the start";
  clock->advance(300);
  const QImage part = view.grab().toImage();
  EXPECT_GT(count(part, kSignalBlue, leftHalf, 60), 50);
  EXPECT_EQ(count(part, kSignalBlue, rightHalf, 60), 0);
  clock->advance(1300);
  EXPECT_GT(count(view.grab().toImage(), kSignalBlue, rightHalf, 60), 50);

  // Without animation the band and its lines are there at once; the legend shows a line icon in
  // the signal colour beside the series' own item.
  CartesianChart still = indicatorChart(sampleIndicator(IndicatorType::Bollinger), 70, 130);
  still.key = "still";
  still.indicators.front().animationDuration = 0;
  still.legend.visible = true;
  still.series.front().visible = true;
  view.setChart(still);
  const CartesianScene sc = scene(still);
  const QImage now = view.grab().toImage();
  EXPECT_GT(count(now, kSignalBlue, sc.plotRect().toRect(), 60), 100);
  EXPECT_GT(count(now, kSignalBlue, sc.legendRect().toRect(), 60), 5);
  EXPECT_TRUE(sc.hitLegend(sc.legendRect().center()).has_value());
}

}  // namespace indicator_tests

namespace indicator_tests {

// The indicator samples' price series counts empty values as zero; its points, which have no y,
// keep their rising and falling colours, at the series' opacity.
TEST(FinancialSeries, EmptyPointModeZeroAndOpacityLeavePointsTheirColours) {
  CartesianChart c = indicatorChart(sampleIndicator(IndicatorType::Sma), 70, 130);
  c.indicators.clear();
  CartesianSeries& s = c.series.front();
  s.visible = true;
  s.emptyPointMode = EmptyPointMode::Zero;
  s.bullColor = kGreen;
  s.bearColor = kRed;
  const QImage image = render(c, {600, 400});
  EXPECT_GT(count(image, kGreen), 100);
  EXPECT_GT(count(image, kRed), 100);
  // At opacity 0.7 the marks show the white through them.
  s.opacity = 0.7;
  const QImage faded = render(c, {600, 400});
  EXPECT_EQ(count(faded, kGreen, {}, 20), 0);
  EXPECT_GT(count(faded, QColor(99, 200, 121), {}, 20), 100);
}

}  // namespace indicator_tests
