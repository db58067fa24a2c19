/*
 * Checks the technical indicator samples from two sides: the chart description each one hands to
 * its view, and the pixels or tooltip that result. A table of expected settings drives the common
 * test, which goes from key to view to description to image, while separate tests look at MACD's
 * bars, Bollinger's band and a click on a price bar. Colours are found by counting pixels near a
 * given one, so the checks do not depend on exact positions in the plot.
 */
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/cartesian_charts/chart_types/financial_charts/weekly_prices.h"
#include "samples/chart/common/sample_timer.h"

namespace indicator_samples_test {
namespace {

// Without a chart this gives an empty description, so the series count that is asserted next fails
// in place of a null pointer being used.
chart::CartesianChart shownChart(const SampleView& view) {
  auto* c = view.findChild<chart::ChartView*>();
  return c ? std::get<chart::CartesianChart>(c->chart()) : chart::CartesianChart{};
}

// Adds up the differences of the three colour channels, so the tolerance is for their sum: a pixel
// off by 10 in each comes to 30 and still counts at 40. Alpha is left out, and the slack takes in
// softened edges.
int countNear(const QImage& image, const QColor& color, int tolerance = 40) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      n += std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) + std::abs(p.blue() - color.blue()) <=
           tolerance;
    }
  return n;
}

// What one sample's indicator and its axis must look like. A limit without a value means that the
// axis must leave that limit unset too, as for MACD.
struct IndicatorCase {
  const char* key;
  chart::IndicatorType type;
  const char* axis;  // the extra axis the indicator is drawn against; empty: the price axis
  std::optional<double> minimum, maximum;
  double interval;
};

const IndicatorCase kIndicatorCases[] = {
    {"sma_indicator", chart::IndicatorType::Sma, "", 70, 130, 20},
    {"ema_indicator", chart::IndicatorType::Ema, "", 70, 130, 20},
    {"tma_indicator", chart::IndicatorType::Tma, "", 70, 130, 20},
    {"bollinger_indicator", chart::IndicatorType::Bollinger, "", 70, 130, 20},
    {"rsi_indicator", chart::IndicatorType::Rsi, "yaxes", 10, 110, 20},
    {"stochastic_indicator", chart::IndicatorType::Stochastic, "yaxes", 10, 110, 20},
    {"macd_indicator", chart::IndicatorType::Macd, "agybrd", std::nullopt, std::nullopt, 2},
    {"momentum_indicator", chart::IndicatorType::Momentum, "yaxes", 50, 150, 20},
    {"atr_indicator", chart::IndicatorType::Atr, "yaxes", 2, 10, 2},
    {"accumulation_distribution", chart::IndicatorType::AccumulationDistribution, "yaxes", -5e9, 5e9, 2.5e9},
};

}  // namespace

// Every key through the registry: the indicator chart with its one indicator over the prices, drawn
// against the price axis or an extra axis opposite it.
TEST(IndicatorSamples, EachKeyDrawsItsIndicatorOverThePrices) {
  for (const IndicatorCase& ic : kIndicatorCases) {
    SCOPED_TRACE(ic.key);
    std::unique_ptr<SampleView> view = shownSample(QLatin1String(ic.key));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("samplePlaceholder")), nullptr);
    const chart::CartesianChart c = shownChart(*view);
    ASSERT_EQ(c.series.size(), 1u);
    EXPECT_EQ(c.series[0].type, chart::SeriesType::HiloOpenClose);
    EXPECT_EQ(c.series[0].name, QLatin1String(kTicker));
    EXPECT_EQ(c.series[0].data.size(), 52);
    ASSERT_EQ(c.indicators.size(), 1u);
    const chart::TechnicalIndicator& ind = c.indicators[0];
    EXPECT_EQ(ind.type, ic.type);
    EXPECT_EQ(ind.seriesName, QLatin1String(kTicker));
    // Accumulation/distribution is a running total over all prices and has no period to compare.
    if (ic.type != chart::IndicatorType::AccumulationDistribution) {
      EXPECT_EQ(ind.period, 14);
    }
    // Bollinger is expected to appear at once, the others over 1500 ms.
    EXPECT_EQ(ind.animationDuration, ic.type == chart::IndicatorType::Bollinger ? 0 : 1500);
    // Only MACD's price axis goes without the dollar sign.
    EXPECT_EQ(c.primaryYAxis.labelFormat.isEmpty(), ic.type == chart::IndicatorType::Macd);
    EXPECT_EQ(ind.yAxisName, QLatin1String(ic.axis));
    // Tests the first character: an empty name ends right there and stands for the price axis, for
    // which no extra axis may exist.
    if (*ic.axis) {
      ASSERT_EQ(c.axes.size(), 1u);
      EXPECT_EQ(c.axes[0].name, QLatin1String(ic.axis));
      EXPECT_TRUE(c.axes[0].opposedPosition);
      EXPECT_EQ(c.axes[0].minimum, ic.minimum);
      EXPECT_EQ(c.axes[0].maximum, ic.maximum);
      EXPECT_EQ(c.axes[0].interval, ic.interval);
      // The extra axis must bring no grid of its own, which would cross the price axis' lines at
      // other heights.
      EXPECT_EQ(c.axes[0].majorGridLines.width, 0);
    } else {
      EXPECT_TRUE(c.axes.empty());
    }
    // Drawn: the blue signal line, once its animation is over.
    auto* chartView = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chartView);
    const QImage image = chartView->toImage();
    EXPECT_GT(countNear(image, QColor(0x21, 0x96, 0xF3)), 200);
    // An extra axis' labels stand at the right, inside the chart's margin.
    if (*ic.axis) {
      // Looks at a strip 25 pixels wide that stops 10 pixels short of the right edge. Rows near
      // the top and bottom are left out so that a title or the lower axis cannot pass for labels.
      int rightInk = 0;
      for (int y = 40; y < image.height() - 60; ++y)
        for (int x = image.width() - 35; x < image.width() - 10; ++x) rightInk += qAlpha(image.pixel(x, y)) > 0;
      EXPECT_GT(rightInk, 20);
    }
    // Disposed while the view still lives, so that the timers can be asked whether they have
    // stopped.
    view->state().dispose();
    for (SampleTimer* t : view->state().findChildren<SampleTimer*>()) EXPECT_FALSE(t->isPending());
  }
}

TEST(IndicatorSamples, MacdBarsTakeTheirSignsColoursAndBollingerFillsItsBand) {
  std::unique_ptr<SampleView> macd = shownSample(QStringLiteral("macd_indicator"));
  ASSERT_TRUE(macd);
  const QImage bars = macd->findChild<chart::ChartView*>()->toImage();
  // At a tolerance of 20 one pixel cannot count for two of these colours: even the closest pair,
  // red and orange, is 150 apart.
  EXPECT_GT(countNear(bars, QColor(0x4C, 0xAF, 0x50), 20), 100);
  EXPECT_GT(countNear(bars, QColor(0xF4, 0x43, 0x36), 20), 100);
  EXPECT_GT(countNear(bars, QColor(0xFF, 0x98, 0x00), 20), 100) << "the orange MACD line";

  std::unique_ptr<SampleView> bollinger = shownSample(QStringLiteral("bollinger_indicator"));
  ASSERT_TRUE(bollinger);
  QImage band = bollinger->findChild<chart::ChartView*>()->toImage();
  // Grey at a quarter opacity over white.
  QImage onWhite(band.size(), QImage::Format_RGB32);
  // The chart's image may be transparent where nothing is drawn, and the counter ignores alpha, so
  // the band must be laid over a known ground before its colour means anything.
  onWhite.fill(Qt::white);
  // The painter is a temporary and ends with this statement, so the image is complete when it is
  // read next.
  QPainter(&onWhite).drawImage(0, 0, band);
  // 0xE7 is 231, which is 24 below white. At a quarter opacity that is the trace of a grey 96
  // below white, about 159.
  EXPECT_GT(countNear(onWhite, QColor(0xE7, 0xE7, 0xE7), 12), 2000);
}

TEST(IndicatorSamples, TappingAPriceBarShowsItsTooltipAndNoTrackball) {
  std::unique_ptr<SampleView> view = shownSample(QStringLiteral("rsi_indicator"));
  ASSERT_TRUE(view);
  auto* chartView = view->findChild<chart::ChartView*>();
  ASSERT_TRUE(chartView);
  // Find a price bar along the plot's rows, as a user's eye would.
  std::optional<QPoint> bar;
  // Steps of 4 rows and 2 columns keep the search short, with the finer step across because the
  // bars are narrow. Both loops end at the first hit on series 0, the prices.
  for (int y = 60; y < 520 && !bar; y += 4)
    for (int x = 100; x < 700 && !bar; x += 2)
      if (const auto hit = chartView->pointAt(QPointF(x, y)); hit && hit->series == 0) bar = QPoint(x, y);
  ASSERT_TRUE(bar);
  // pointAt() and the click use the same widget coordinates, so the position found can be passed
  // on as it is.
  QTest::mouseClick(chartView, Qt::LeftButton, {}, *bar);
  EXPECT_TRUE(chartView->isTooltipShown());
  EXPECT_EQ(chartView->tooltipHeader(), QLatin1String(kTicker));
  EXPECT_TRUE(chartView->tooltipText().contains(QStringLiteral("Close")));
  EXPECT_TRUE(chartView->trackballTexts().isEmpty());
}

}  // namespace indicator_samples_test
