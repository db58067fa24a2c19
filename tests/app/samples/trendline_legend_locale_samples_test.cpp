/*
 * Checks the trendline, legend and localization chart samples by showing each one off its key and
 * looking at it from two sides: the chart description it hands to its ChartView, and the pixels of
 * the image that view draws. The helpers at the top fetch the view and its description, search
 * images for a colour, and work out expected currency labels with ICU directly. Tests that change
 * something, through a click, a made-up fit report, a rebuild or a dispose, read the description
 * again afterwards. The model's locale is shared by the whole process, so the one test that
 * changes it does so through a guard that puts it back.
 */
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>
#include <unicode/numberformatter.h>

#include "model/model.h"
#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "samples/chart/cartesian_charts/localization.h"
#include "samples/chart/cartesian_charts/trendline/default_trendline.h"
#include "samples/chart/common/circular_sample_state.h"

namespace {

// Null when the view holds no chart, so tests that click or measure the chart check the pointer
// first.
chart::ChartView* legendChartView(const SampleView& view) { return view.findChild<chart::ChartView*>(); }

// Needs a view with a chart in it, as the pointer is used unchecked; std::get throws if that chart
// is not a cartesian one. The result refers into the chart view's own data, so tests call this
// again after a rebuild instead of keeping an old reference.
const chart::CartesianChart& shownLegendChart(const SampleView& view) {
  return std::get<chart::CartesianChart>(legendChartView(view)->chart());
}

// Adds up the differences of the three channels and compares the sum with the tolerance: at 24, a
// pixel off by 8 in each channel still matches, one off by 9, 8 and 8 does not. The alpha limit
// drops faint pixels, such as the soft edges of a shape.
bool nearInk(QRgb pixel, const QColor& color, int tolerance = 24) {
  return qAlpha(pixel) > 200 && std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
                                        std::abs(qBlue(pixel) - color.blue()) <=
                                    tolerance;
}

// The leftmost `size` × `size` block of a colour in a band of rows (3: an icon or a column, not a
// line that happens to be near the colour); -1 when none.
int leftmostInk(const QImage& image, const QColor& color, int top, int bottom, int size = 3) {
  // True when each pixel of the square whose top left corner is (x, y) is near the colour.
  const auto block = [&](int x, int y) {
    for (int dy = 0; dy < size; ++dy)
      for (int dx = 0; dx < size; ++dx)
        if (!nearInk(image.pixel(x + dx, y + dy), color)) return false;
    return true;
  };
  // Columns are the outer loop, so the first hit has the smallest x, whatever its row. The band is
  // clipped to the image and both limits are strict, which keeps the block's reads inside it: for
  // rows h - 42 to h - 10 and size 3, the last starting row is h - 14.
  for (int x = 0; x + size < image.width(); ++x)
    for (int y = qMax(0, top); y + size < qMin(bottom, image.height()); ++y)
      if (block(x, y)) return x;
  return -1;
}

// The bounds of the pixels of a colour, alpha included (the legend's own background).
QRect inkBounds(const QImage& image, QRgb premultiplied) {
  // Starts as a null rectangle; uniting that with the first matching pixel gives just that pixel,
  // and the result stays empty when nothing matches. The comparison is exact, so the colour must
  // be given premultiplied as the image stores it: 0x7F212121 becomes 0x7F101010, since 33 × 127 /
  // 255 is about 16.
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == premultiplied) r |= QRect(x, y, 1, 1);
  return r;
}

// ICU's short compact currency of a locale, written independently of the chart library.
QString icuCompactCurrency(double value, const char* locale, const char16_t* currency) {
  // ICU calls hand one status along and do nothing once it holds a failure, so a single check
  // after the chain covers each step.
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icu::Locale(locale))
                                      .notation(icu::number::Notation::compactShort())
                                      .unit(icu::CurrencyUnit(currency, status))
                                      .formatDouble(value, status)
                                      .toString(status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  // Both string types hold UTF-16, so the buffer can be read as QChar. The QString copies the
  // characters, which it must, as the ICU text ends with this function.
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Plays the axis's part for one label: it offers the plain number to the axis's label handler and
// returns what the handler left in the text. Without a handler the plain number comes back.
QString valueAxisLabel(const chart::CartesianChart& c, double value) {
  chart::AxisLabelArgs args;
  args.text = QString::number(value);
  args.value = value;
  if (c.primaryYAxis.onLabelRender) c.primaryYAxis.onLabelRender(args);
  return args.text;
}

// The model's locale set for one test.
struct ModelLocaleFor {
  // Initialized before the constructor's body runs, so it holds the old locale by the time the
  // body overwrites it. The destructor restores it even when a failed ASSERT leaves the test
  // early.
  QLocale before = SampleModel::instance().sampleLocale;
  explicit ModelLocaleFor(const QLocale& l) { SampleModel::instance().sampleLocale = l; }
  ~ModelLocaleFor() { SampleModel::instance().sampleLocale = before; }
};

}  // namespace

TEST(TrendlineSamples, FitNumbersAreWrittenRoundedWithAZeroKeptWhenWhole) {
  using namespace trendline_default_sample;
  struct Case {
    double value;
    int places;
    const char* text;
  };
  // The second number is the most decimals to keep; trailing zeros go, but one stays for a whole
  // number. So 0.7899671425 at 4 places rounds to 0.7900 and reads 0.79, while 1 reads 1.0. The
  // last rows cover a tiny negative that must lose its sign, and a large number that must not turn
  // into exponent form.
  const Case cases[] = {{0.7899671425, 4, "0.79"},
                        {1, 4, "1.0"},
                        {9999.999999999998, 3, "10000.0"},
                        {2982.142857, 3, "2982.143"},
                        {-2.25, 3, "-2.25"},
                        {-0.00001, 3, "0.0"},
                        {0.12345, 4, "0.1235"},
                        {123456789, 3, "123456789.0"}};
  for (const Case& c : cases) EXPECT_EQ(roundedText(c.value, c.places), QLatin1String(c.text)) << c.value;
  EXPECT_EQ(slopeEquation({2982.142857142857}, 9999.999999999998), "y = 2982.143x + 10000.0");
  // The plus sign is fixed text, so a negative intercept keeps its own sign behind it.
  EXPECT_EQ(slopeEquation({1.5}, -2.25), "y = 1.5x + -2.25");
}

TEST(TrendlineSamples, VisitorTrendlineIsDashedAndReportsItsFit) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("default_trendlines_with_options"));
  ASSERT_TRUE(view);
  const chart::CartesianChart& c = shownLegendChart(*view);
  ASSERT_EQ(c.series.size(), 1u);
  EXPECT_EQ(c.series[0].name, "Visitors count");
  ASSERT_EQ(c.series[0].trendlines.size(), 1u);
  const chart::Trendline& t = c.series[0].trendlines[0];
  EXPECT_EQ(t.dashArray, QList<qreal>({15, 3, 3, 3}));
  EXPECT_EQ(t.color.rgba(), 0xFFC06C84);
  EXPECT_EQ(t.width, 3);
  EXPECT_EQ(t.forwardForecast, 0);
  EXPECT_EQ(t.backwardForecast, 0);
  EXPECT_EQ(c.primaryYAxis.maximum, 40000);
  EXPECT_EQ(c.primaryYAxis.notation, chart::NumberNotation::CompactShort);
  // The report stored the sample's own fit: its measured width places the annotation.
  view->rebuild();
  // The width depends on the default font of the machine, so the expected category is worked out
  // here with the same limit of 170 and not written down as one fixed answer.
  const double width = QFontMetricsF(QFont()).size(0, QStringLiteral("y = 2982.143x + 10000.0")).width();
  const auto& note = shownLegendChart(*view).annotations.at(0);
  EXPECT_EQ(std::get<QString>(note.xValue), width > 170 ? "Wed" : "Thu");
}

// Follows the annotation through three states: built without a report, reported but not rebuilt,
// and rebuilt. Only the last may show the new place and width.
TEST(TrendlineSamples, AnnotationMovesAndWidensAfterAWideReport) {
  struct Case {
    QSize size;
    double wideWidth;  // <0: the measured text's width
    double height;
  };
  const QString wide = trendline_default_sample::slopeEquation({123456789.123}, -987654321.987);
  const double measured = QFontMetricsF(QFont()).size(0, wide).width();
  ASSERT_GT(measured, 170);
  // The tall window expects a fixed width of 220 and a height of 90 after the wide report; the
  // wide window expects the equation's measured width and a height of 50.
  for (const Case& k : {Case{{400, 800}, 220, 90}, Case{{800, 400}, -1, 50}}) {
    // Made but not shown by the harness, so the test sets the size itself and can read the
    // annotation before any queued event has run.
    std::unique_ptr<SampleView> view = madeSample(QStringLiteral("default_trendlines_with_options"));
    ASSERT_TRUE(view);
    view->resize(k.size);
    view->show();  // built, with no report yet
    const auto& before = shownLegendChart(*view).annotations.at(0);
    EXPECT_EQ(std::get<QString>(before.xValue), "Thu");
    // Before a report there is no equation to measure, so the width is 170 in both windows; only
    // the height differs.
    EXPECT_EQ(before.size, QSizeF(170, k.height));
    EXPECT_EQ(before.y, 34000);
    // Works off what show() queued before the made-up report goes in, because that report has to
    // be the latest one when the view is rebuilt.
    QCoreApplication::processEvents();
    // A report of a fit whose equation measures wider than 170; the next build reads it.
    const auto report = shownLegendChart(*view).series[0].trendlines[0].onRenderDetailsUpdate;
    ASSERT_TRUE(report);
    // The slope and intercept are those of the text measured above, so the sample should arrive at
    // the same width as the test.
    report({{123456789.123}, -987654321.987, 0.5, 0, 0});
    EXPECT_EQ(std::get<QString>(shownLegendChart(*view).annotations.at(0).xValue), "Thu")
        << "a report alone builds nothing";
    view->rebuild();
    const auto& after = shownLegendChart(*view).annotations.at(0);
    EXPECT_EQ(std::get<QString>(after.xValue), "Wed");
    EXPECT_EQ(after.size, QSizeF(k.wideWidth < 0 ? measured : k.wideWidth, k.height));
  }
}

// Checks the description first, then the drawn image, as a trendline that is described correctly
// could still be missing from the plot.
TEST(TrendlineSamples, ForecastTrendlineIsTheBlueDashedLinear) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("trendline_forecast_with_options"));
  ASSERT_TRUE(view);
  const chart::CartesianChart& c = shownLegendChart(*view);
  ASSERT_EQ(c.series.size(), 1u);
  EXPECT_EQ(c.series[0].type, chart::SeriesType::Spline);
  EXPECT_EQ(c.series[0].data.size(), 21);
  EXPECT_TRUE(c.series[0].marker.visible);
  ASSERT_EQ(c.series[0].trendlines.size(), 1u);
  const chart::Trendline& t = c.series[0].trendlines[0];
  EXPECT_EQ(t.name, "Linear");
  EXPECT_EQ(t.dashArray, QList<qreal>({10, 10}));
  EXPECT_EQ(t.color.rgba(), 0xFF2196F3);
  EXPECT_EQ(t.forwardForecast, 0);
  EXPECT_EQ(t.backwardForecast, 0);
  EXPECT_FALSE(t.onRenderDetailsUpdate);
  // Drawn: blue along the plot.
  const QImage image = legendChartView(*view)->toImage();
  // Each match adds 1. The tolerance is raised to 40 so that line pixels slightly blended with
  // their surroundings count too.
  int blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) blue += nearInk(image.pixel(x, y), QColor(0x21, 0x96, 0xF3), 40);
  EXPECT_GT(blue, 300);
}

// Clicks the first legend item twice in each sample. Where items toggle, the first click hides
// series 0 and the second brings it back; where they do not, the series stays visible throughout.
TEST(LegendSamples, PictureItemsDoNotToggleTheOptionsLegendDoes) {
  struct Case {
    const char* key;
    bool toggles;
  };
  for (const Case& k : {Case{"chart_with_customized_legend", false}, Case{"cartesian_legend_various_options", true}}) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(k.key));
    ASSERT_TRUE(view) << k.key;
    chart::ChartView* c = legendChartView(*view);
    ASSERT_TRUE(c);
    EXPECT_TRUE(shownLegendChart(*view).legend.visible) << k.key;
    // The first item's icon or picture, in the first series' colour, in the legend's row.
    const QImage image = c->toImage();
    const QColor first = shownLegendChart(*view).palette.at(0);
    // Searches a band from 42 to 10 pixels above the chart's bottom edge, where the legend row
    // lies, so that the series itself in the same colour is not taken for the icon.
    const int x = leftmostInk(image, first, c->height() - 42, c->height() - 10);
    ASSERT_GE(x, 0) << k.key;
    // Walks down the column just found to its first matching pixel. The loop has no limit of its
    // own; it ends because the check above ensures this column has such a pixel within the band.
    int y = c->height() - 42;
    while (!nearInk(image.pixel(x, y), first)) ++y;
    // Two pixels in from the edges found, so the click lands on the item and not on its border.
    // Image coordinates serve as widget coordinates here.
    const QPoint at(x + 2, y + 2);
    QTest::mouseClick(c, Qt::LeftButton, {}, at);
    EXPECT_EQ(c->isSeriesVisible(0), !k.toggles) << k.key;
    // The legend takes the second tap once the first one's change has played out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->isSettled(); }, 10000)) << k.key;
    QTest::mouseClick(c, Qt::LeftButton, {}, at);
    EXPECT_TRUE(c->isSeriesVisible(0)) << k.key;
    // The other three series must be untouched by clicks on the first item.
    for (int s = 1; s < 4; ++s) EXPECT_TRUE(c->isSeriesVisible(s)) << k.key;
  }
}

TEST(LegendSamples, EachItemShowsThePictureOfItsOwnSeries) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("chart_with_customized_legend"));
  ASSERT_TRUE(view);
  const chart::Legend& legend = shownLegendChart(*view).legend;
  ASSERT_TRUE(legend.itemBuilder);
  const char* const assets[] = {"images/truck_legend.png", "images/car_legend.png", "images/bike_legend.png",
                                "images/cycle_legend.png"};
  // Each item's ink against each picture's shape at the same place: the own picture matches best.
  const auto mask = [](const QImage& image) {
    // One flag per pixel, row by row, set where the pixel is more than half opaque. Only the first
    // 34 columns count: they contain the picture and stop short of the name, which is looked for
    // from column 36. At a height of 30 that makes 1020 flags.
    std::vector<bool> m;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < 34; ++x) m.push_back(qAlpha(image.pixel(x, y)) > 128);
    return m;
  };
  std::vector<std::vector<bool>> pictures;
  for (const char* a : assets) {
    QImage box(90, 30, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter p(&box);
    // The 26-pixel square is centred on x = 17 and y = 15, so it spans 4 to 30 across and 2 to 28
    // down in the 90 × 30 box. The comparison goes pixel by pixel and relies on the sample
    // painting its picture at this same place.
    p.drawImage(QRectF(17 - 13, 2, 26, 26), sampleAsset(QLatin1String(a)));
    p.end();
    pictures.push_back(mask(box));
  }
  for (int i = 0; i < 4; ++i) {
    // The text is a dummy and the index is what changes between items, so the right picture can
    // only follow from the index.
    chart::LegendItemDetails d{QStringLiteral("ignored"), QColor(Qt::red), i, -1, false};
    EXPECT_EQ(legend.itemBuilder->size(d), QSizeF(90, 30));
    QImage item(90, 30, QImage::Format_ARGB32_Premultiplied);
    item.fill(Qt::transparent);
    QPainter p(&item);
    legend.itemBuilder->paint(p, QRectF(0, 0, 90, 30), d);
    p.end();
    const std::vector<bool> ink = mask(item);
    // The starting value is far above the 1020 differences possible, so the first picture compared
    // is always taken as the best so far.
    int best = -1, bestDifferent = 1 << 30;
    for (int j = 0; j < 4; ++j) {
      int different = 0;
      for (std::size_t k = 0; k < ink.size(); ++k) different += ink[k] != pictures[std::size_t(j)][k];
      if (different < bestDifferent) best = j, bestDifferent = different;
    }
    EXPECT_EQ(best, i) << "item " << i;
    // The name, not the item's text, beside the picture.
    int text = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 36; x < 90; ++x) text += qAlpha(item.pixel(x, y)) > 0;
    // A low bar that shows something was written, without tying the test to one font.
    EXPECT_GT(text, 20) << "item " << i;
  }
}

TEST(LegendSamples, NarrowWindowWrapsBothLegends) {
  // The picture legend: in a wide window all four items share the bottom row; in a narrow one the
  // first item is rows above the last.
  const QColor truck = QColor(0x4B87B9), bicycle = QColor(0xF8B195);
  // The same bottom band is searched at both widths. At 800 the truck's colour must be in it; at
  // 200 it must be gone from there and turn up further above.
  for (const auto& [width, oneRow] : {std::pair(800, true), std::pair(200, false)}) {
    const std::unique_ptr<SampleView> view =
        shownSample(QStringLiteral("chart_with_customized_legend"), 2, {width, 600});
    ASSERT_TRUE(view);
    const QImage image = legendChartView(*view)->toImage();
    const int h = image.height();
    // The bicycle is drawn in thin strokes.
    EXPECT_GE(leftmostInk(image, bicycle, h - 42, h - 10, 1), 0) << width;
    EXPECT_EQ(leftmostInk(image, truck, h - 42, h - 10) >= 0, oneRow) << width;
    if (!oneRow) {
      // The band from 140 to 42 pixels above the bottom is directly over the last row, where a
      // wrapped first item ends up.
      EXPECT_GE(leftmostInk(image, truck, h - 140, h - 42), 0);
    }
  }
  // The framed legend: its own background grows to more lines.
  QRect wideLegend, narrowLegend;
  // The pair carries a pointer to the rectangle to fill, so both results outlive the loop and can
  // be compared after it.
  for (const auto& [width, r] : {std::pair(800, &wideLegend), std::pair(200, &narrowLegend)}) {
    const std::unique_ptr<SampleView> view =
        shownSample(QStringLiteral("cartesian_legend_various_options"), 2, {width, 600});
    ASSERT_TRUE(view);
    *r = inkBounds(legendChartView(*view)->toImage(), qPremultiply(0x7F212121));
    ASSERT_FALSE(r->isEmpty()) << width;
  }
  // Compares the two heights instead of fixed sizes, since line height depends on the font; a
  // second line should add well over half of a one-line legend.
  EXPECT_GT(narrowLegend.height(), wideLegend.height() * 1.6);
  EXPECT_LT(narrowLegend.width(), 200);
}

TEST(LegendSamples, OptionsLegendHasAHalfWhiteFrame) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("cartesian_legend_various_options"));
  ASSERT_TRUE(view);
  const chart::Legend& legend = shownLegendChart(*view).legend;
  EXPECT_EQ(legend.backgroundColor->rgba(), 0x7F212121u);
  EXPECT_EQ(*legend.borderColor, QColor(255, 255, 255, 128));
  EXPECT_EQ(legend.borderWidth, 1);
  const QImage image = legendChartView(*view)->toImage();
  // An exact match finds only the pure background, so icons, text and the frame do not stretch the
  // rectangle, and the row directly above it belongs to the frame.
  const QRect fill = inkBounds(image, qPremultiply(0x7F212121));
  ASSERT_FALSE(fill.isEmpty());
  // Just outside the fill: white at half opacity.
  const QRgb frame = image.pixel(fill.center().x(), fill.top() - 1);
  // In a premultiplied pixel white at alpha 128 has 128 in its colour channels as well, so red is
  // held against the same number as alpha. Equal red and blue then rule out a tint.
  EXPECT_NEAR(qAlpha(frame), 128, 3);
  EXPECT_NEAR(qRed(frame), 128, 3);
  EXPECT_EQ(qRed(frame), qBlue(frame));
}

TEST(LocalizationSamples, ArabicTextsAndTheLocalesCompactCurrency) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("localization_chart"));
  ASSERT_TRUE(view);
  chart::ChartView* c = legendChartView(*view);
  ASSERT_TRUE(c);
  const chart::CartesianChart& d = shownLegendChart(*view);
  EXPECT_EQ(d.title.text, QStringLiteral("مقارنة أسعار مبيعات المنتجات في الأسبوع"));
  ASSERT_EQ(d.series.size(), 2u);
  EXPECT_EQ(d.series[0].name, QStringLiteral("المنتج أ"));
  EXPECT_EQ(d.series[1].name, QStringLiteral("المنتج ب"));
  EXPECT_EQ(std::get<QString>(d.series[0].data.x(2)), QStringLiteral("الأربعاء"));
  EXPECT_EQ(d.series[1].data.y(3), 2150);
  EXPECT_TRUE(d.legend.visible);
  EXPECT_EQ(d.direction, Qt::RightToLeft);
  // The expected text comes straight from ICU, so a mistake in the chart library's own formatting
  // cannot hide in both sides of the comparison.
  for (double v : {500.0, 1000.0, 1500.0, 2500.0})
    EXPECT_EQ(valueAxisLabel(d, v), icuCompactCurrency(v, "ar_AE", u"AED")) << v;
  EXPECT_EQ(view->height() - c->height(), 70) << "a 70-pixel band below the chart";
}

TEST(LocalizationSamples, AnotherLocaleGetsSpanishTextsAndChineseNumbers) {
  // Set before the sample is built, which is when its texts and numbers are chosen. It is declared
  // ahead of the view, so the view is destroyed first and the old locale returns last.
  const ModelLocaleFor german(QLocale(QLocale::German, QLocale::Germany));
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("localization_chart"));
  ASSERT_TRUE(view);
  const chart::CartesianChart& d = shownLegendChart(*view);
  EXPECT_EQ(d.title.text, QStringLiteral("Comparación de precios de venta de productos en una semana"));
  EXPECT_EQ(d.series[0].name, "Producto A");
  EXPECT_EQ(std::get<QString>(d.series[0].data.x(0)), "lunes");
  EXPECT_EQ(valueAxisLabel(d, 1500), icuCompactCurrency(1500, "zh_CN", u"CNY"));
  struct Case {
    QLocale model;
    const char* numbers;
  };
  // Language and territory must both match: French of France keeps fr_FR, while French of Canada
  // falls back to zh_CN, as does British English although en_US is on the list.
  const Case cases[] = {{QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates), "ar_AE"},
                        {QLocale(QLocale::English, QLocale::UnitedStates), "en_US"},
                        {QLocale(QLocale::Spanish, QLocale::Spain), "es_ES"},
                        {QLocale(QLocale::French, QLocale::France), "fr_FR"},
                        {QLocale(QLocale::French, QLocale::Canada), "zh_CN"},
                        {QLocale(QLocale::Chinese, QLocale::China), "zh_CN"},
                        {QLocale(QLocale::English, QLocale::UnitedKingdom), "zh_CN"}};
  for (const Case& k : cases)
    EXPECT_EQ(cartesian_localization_sample::numberLocale(k.model).name(), QLatin1String(k.numbers)) << k.numbers;
}

TEST(LocalizationSamples, RightToLeftMedalsChartIsMirrored) {
  const std::unique_ptr<SampleView> view = shownSample(QStringLiteral("rtl_chart"));
  ASSERT_TRUE(view);
  chart::ChartView* c = legendChartView(*view);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->layoutDirection(), Qt::RightToLeft);
  const chart::CartesianChart& d = shownLegendChart(*view);
  EXPECT_EQ(d.title.text, QStringLiteral("عدد الميداليات الأولمبية الشتوية - 2022"));
  EXPECT_TRUE(d.primaryXAxis.inversed);
  EXPECT_TRUE(d.primaryYAxis.opposedPosition);
  EXPECT_EQ(d.primaryYAxis.maximum, 20);
  EXPECT_EQ(d.primaryYAxis.interval, 4);
  const QStringList names{QStringLiteral("ذهب"), QStringLiteral("فضة"), QStringLiteral("برونزية")};
  const QRgb colors[] = {0xFFFBC137, 0xFFB1B7BC, 0xFF8C5C45};
  ASSERT_EQ(d.series.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.series[std::size_t(i)].name, names[i]);
    EXPECT_EQ(d.series[std::size_t(i)].color->rgba(), colors[i]);
  }
  EXPECT_EQ(std::get<QString>(d.series[0].data.x(0)), QStringLiteral("النرويج"));
  // The legend runs from the right: gold's icon right of silver's, silver's right of bronze's.
  const QImage image = c->toImage();
  const int h = image.height();
  const int gold = leftmostInk(image, QColor::fromRgba(colors[0]), h - 40, h);
  const int silver = leftmostInk(image, QColor::fromRgba(colors[1]), h - 40, h);
  const int bronze = leftmostInk(image, QColor::fromRgba(colors[2]), h - 40, h);
  // Together with the two comparisons below, this also proves that each icon was found: a missing
  // one gives -1, which could not be greater than a bronze position of 0 or more.
  ASSERT_GE(bronze, 0);
  EXPECT_GT(gold, silver);
  EXPECT_GT(silver, bronze);
  // Norway, the first category, stands at the right of the inversed axis: its gold column is the
  // rightmost gold ink of the plot.
  int rightmostGold = -1;
  // Scans columns from the right edge and stops both loops at the first match. The lowest 60 rows
  // are left out, or the legend's gold icon could be taken for the column.
  for (int x = image.width() - 1; x >= 0 && rightmostGold < 0; --x)
    for (int y = 0; y < h - 60 && rightmostGold < 0; ++y)
      if (nearInk(image.pixel(x, y), QColor::fromRgba(colors[0]))) rightmostGold = x;
  // In an image 800 wide, the column has to reach beyond x = 600.
  EXPECT_GT(rightmostGold, image.width() * 3 / 4);
  EXPECT_EQ(view->height() - c->height(), 70);
}

TEST(LegendAndLocaleSamples, DisposeEmptiesTheirLists) {
  for (const char* key : {"chart_with_customized_legend", "cartesian_legend_various_options", "localization_chart",
                          "rtl_chart", "trendline_forecast_with_options"}) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(key));
    ASSERT_TRUE(view) << key;
    // Makes sure there were points to begin with, or the zero count after the dispose would prove
    // nothing.
    ASSERT_GT(shownLegendChart(*view).series.at(0).data.size(), 0) << key;
    // Only the state is disposed; the view and its chart live on. No rebuild follows, so the
    // emptied lists must show through the description the chart already holds.
    view->state().dispose();
    if (QLatin1String(key) == QLatin1String("trendline_forecast_with_options")) {
      // Nothing of its own to release: the base dispose alone, the list kept.
      EXPECT_EQ(shownLegendChart(*view).series.at(0).data.size(), 21);
      continue;
    }
    for (const chart::CartesianSeries& s : shownLegendChart(*view).series) EXPECT_EQ(s.data.size(), 0) << key;
  }
}
