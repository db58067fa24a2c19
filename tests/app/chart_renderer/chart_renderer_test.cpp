#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <chart/format/format.h>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>
#include <gtest/gtest.h>

#include "app/constants/app_global.h"
#include "app/ui/widget/html_chart_view.h"
#include "app/ui/widget/radial_gauge_builder.h"
#include "chart_fixtures.h"
#include "helpers/colors_funciton.h"
#include "helpers/string_functions.h"

namespace {

using Id = BasicWidgetId;

const chart::CartesianChart& cartesian(const chart::ChartDescription& d) { return std::get<chart::CartesianChart>(d); }

chart::ChartDescription describe(const ChartFixture& f, const ChartContext& context, bool fullScreen = false,
                                 const std::optional<ChartMapData>& mapData = std::nullopt) {
  return chartDescription(chart::TooltipBehavior(), f.model, f.data, context, fullScreen, mapData, 7);
}

std::vector<QColor> seriesColors(const chart::CartesianChart& c) {
  std::vector<QColor> colors;
  for (const auto& s : c.series) colors.push_back(s.color.value_or(QColor()));
  return colors;
}

QStringList seriesNames(const chart::CartesianChart& c) {
  QStringList names;
  for (const auto& s : c.series) names << s.name;
  return names;
}

// Pixels within a small distance of a colour.
int countNear(const QImage& image, const QColor& color, int tolerance = 12) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
          std::abs(c.blue() - color.blue()) <= tolerance) {
        ++n;
      }
    }
  }
  return n;
}

struct Expected {
  Id id;
  int seriesCount;
  std::vector<QColor> colors;  // fixed series colours, by series
  bool legend;
  std::optional<chart::LegendPosition> legendPosition;
};

const QColor kBlue(0x21, 0x96, 0xF3), kRed(0xF4, 0x43, 0x36), kGreen(0x4C, 0xAF, 0x50);

// The cartesian kinds: what each must show for its fixture.
const std::vector<Expected> kCartesian = {
    {Id::chart1, 2, {kBlue, kRed}, true, chart::LegendPosition::Auto},
    {Id::chart2, 2, {kBlue, kRed}, true, chart::LegendPosition::Auto},
    {Id::chart3, 1, {kBlue}, false, {}},
    {Id::chart4, 1, {kBlue}, false, {}},
    {Id::chart5, 1, {kBlue}, false, {}},
    {Id::chart6, 1, {kBlue}, false, {}},
    {Id::chart29, 1, {kBlue}, false, {}},
    {Id::chart7, 2, {kBlue, kRed}, true, chart::LegendPosition::Bottom},
    {Id::chart8,
     3,
     {QColor("#3366CC"), QColor("#DC3912"), QColor(QString(colorPalette[2]))},
     true,
     chart::LegendPosition::Bottom},
    {Id::chart30, 2, {kBlue, kGreen}, true, chart::LegendPosition::Bottom},
    {Id::chart31, 3, {QColor("#8E24AA"), QColor("#00897B"), QColor("#FDD835")}, true, chart::LegendPosition::Auto},
    {Id::chart25, 1, {kBlue}, false, {}},
    {Id::chart26,
     3,
     {QColor(QString(colorPalette[0])), QColor(QString(colorPalette[1])), QColor(QString(colorPalette[2]))},
     false,
     {}},
};

TEST(ChartRenderer, EveryCartesianKindDrawsItsSeriesColoursAndLegend) {
  const ChartContext context = ChartContext::make("en", false);
  for (const Expected& e : kCartesian) {
    SCOPED_TRACE(basicWidgetIdValue(e.id));
    const ChartFixture f = chartFixture(e.id);
    const auto d = describe(f, context);
    ASSERT_TRUE(std::holds_alternative<chart::CartesianChart>(d));
    const auto& c = cartesian(d);
    ASSERT_EQ(int(c.series.size()), e.seriesCount);
    EXPECT_EQ(seriesColors(c), e.colors);
    EXPECT_EQ(c.legend.visible, e.legend);
    if (e.legendPosition) {
      EXPECT_EQ(c.legend.position, *e.legendPosition);
    }
    EXPECT_EQ(c.title.text, f.model->title);
    EXPECT_EQ(c.title.textStyle.fontSize, 10);
    EXPECT_EQ(c.backgroundColor, context.theme.background);
    EXPECT_EQ(c.primaryXAxis.kind, chart::AxisKind::Category);
    EXPECT_EQ(c.primaryXAxis.majorGridLines.width, 0);
    EXPECT_EQ(c.primaryYAxis.axisLine.width, 0);
    EXPECT_EQ(c.primaryYAxis.majorTickLines.size, 0);
    for (const auto& s : c.series) {
      EXPECT_TRUE(s.enableTooltip);
      EXPECT_FALSE(s.marker.visible && e.id != Id::chart26);
      EXPECT_EQ(s.dataLabel.visible, e.id == Id::chart25);
    }
    // What a user sees: each fixed colour is on screen, in the light and in the dark theme.
    for (bool dark : {false, true}) {
      const auto image = chart::renderToImage(describe(f, ChartContext::make("en", dark)), {480, 320});
      for (const QColor& color : e.colors)
        EXPECT_GT(countNear(image, color), 30) << color.name().toStdString() << " dark " << dark;
    }
  }
}

TEST(ChartRenderer, CommonFrameTitlesTheValueAxisWithTheLabel) {
  const auto d = describe(chartFixture(Id::chart3), ChartContext::make("en", false));
  EXPECT_EQ(cartesian(d).primaryYAxis.title.text, "kWh");
  EXPECT_EQ(cartesian(d).primaryYAxis.title.textStyle.fontSize, 12);
  EXPECT_EQ(cartesian(d).primaryYAxis.labelFormat, "{value}");
  // The bar and line charts have no axis title and no label format.
  for (Id id : {Id::chart25, Id::chart26}) {
    const auto c = describe(chartFixture(id), ChartContext::make("en", false));
    EXPECT_TRUE(cartesian(c).primaryYAxis.title.text.isEmpty());
    EXPECT_TRUE(cartesian(c).primaryYAxis.labelFormat.isEmpty());
  }
  EXPECT_EQ(cartesian(describe(chartFixture(Id::chart25), ChartContext::make("en", false))).primaryYAxis.notation,
            chart::NumberNotation::CompactShort);
}

TEST(ChartRenderer, DayAndNightAreNamedInTheCurrentLanguage) {
  const std::vector<std::tuple<QString, QString, QString>> cases = {{"en", "Day", "Night"},
                                                                    {"nl", "Dag", "Nacht"},
                                                                    {"de", "Tag", "Nacht"},
                                                                    {"ar", "نهارًا", "ليلًا"},
                                                                    {"fr", "نهارًا", "ليلًا"}};
  for (const auto& [language, day, night] : cases) {
    for (Id id : {Id::chart1, Id::chart2}) {
      const auto d = describe(chartFixture(id), ChartContext::make(language, false));
      EXPECT_EQ(seriesNames(cartesian(d)), (QStringList{day, night})) << language.toStdString();
    }
  }
  EXPECT_EQ(seriesNames(cartesian(describe(chartFixture(Id::chart7), ChartContext::make("de", false)))),
            (QStringList{"Usage", "Average"}));
}

TEST(ChartRenderer, UnknownAndNoneKindsShowTheUnsupportedText) {
  const auto unknown = std::make_shared<DemoUsageModel>(readPayload(R"({"y_label": "", "basic_widget_id": 8})"));
  const auto none = std::make_shared<DemoUsageModel>(readPayload(R"({"y_label": ""})"));
  for (const auto& model : {unknown, none}) {
    ChartKey key;
    std::unique_ptr<QWidget> w(buildChart(chart::TooltipBehavior(), model, {}, ChartContext::make("en", true), key));
    auto* label = qobject_cast<QLabel*>(w.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "This app version does not support this widget.");
    EXPECT_EQ(key.widget(), w.get());
  }
}

TEST(ChartRenderer, Chart8ColoursJaNeeAndPaletteAndRandomBeyondTwenty) {
  auto f = chartFixture(Id::chart8);
  // 22 series: entries 20 and 21 take random colours, new ones on each build.
  f.model->graphs.clear();
  auto points = std::get<QList<std::shared_ptr<ChartDynamicSampleData>>>(f.data);
  boxstore::List y0;
  for (int s = 0; s < 22; ++s) {
    y0.push_back(boxstore::Map{{QString("value"), qint64(s + 1)}});
    auto g = std::make_shared<GraphsData>();
    g->title = QString("S%1").arg(s);
    f.model->graphs.append(g);
  }
  for (auto& p : points) p->y0 = y0;
  f.data = points;
  const ChartContext context = ChartContext::make("en", false);
  const auto first = cartesian(describe(f, context));
  const auto second = cartesian(describe(f, context));
  ASSERT_EQ(first.series.size(), 22u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(first.series[i].color, hexToColor(QString(colorPalette[i])));
  EXPECT_TRUE(first.series[20].color != second.series[20].color || first.series[21].color != second.series[21].color);
  EXPECT_EQ(first.series[21].color->alpha(), 255);
}

TEST(ChartRenderer, MissingDescriptorsDrawWithEmptyNameAndPaletteColour) {
  auto f8 = chartFixture(Id::chart8);
  f8.model->graphs.resize(1);
  const auto c8 = cartesian(describe(f8, ChartContext::make("en", false)));
  ASSERT_EQ(c8.series.size(), 3u);
  EXPECT_EQ(seriesNames(c8), (QStringList{"JA", "", ""}));
  EXPECT_EQ(c8.series[1].color, hexToColor(QString(colorPalette[1])));

  auto f31 = chartFixture(Id::chart31);
  f31.model->graphs.clear();
  const auto c31 = cartesian(describe(f31, ChartContext::make("en", false)));
  ASSERT_EQ(c31.series.size(), 3u);
  EXPECT_EQ(seriesNames(c31), (QStringList{"", "", ""}));
  EXPECT_EQ(seriesColors(c31),
            (std::vector<QColor>{hexToColor(QString(colorPalette[0])), hexToColor(QString(colorPalette[1])),
                                 hexToColor(QString(colorPalette[2]))}));
  // Both still draw.
  EXPECT_FALSE(chart::renderToImage(describe(f8, ChartContext::make("en", false)), {300, 200}).isNull());
}

TEST(ChartRenderer, Chart8WithoutPointsHasNoSeries) {
  auto f = chartFixture(Id::chart8);
  f.data = std::monostate{};
  EXPECT_TRUE(cartesian(describe(f, ChartContext::make("en", false))).series.empty());
  f.data = QList<std::shared_ptr<ChartDynamicSampleData>>{};
  EXPECT_TRUE(cartesian(describe(f, ChartContext::make("en", false))).series.empty());
  f.data = QList<std::shared_ptr<ChartSampleData>>{std::make_shared<ChartSampleData>()};
  EXPECT_TRUE(cartesian(describe(f, ChartContext::make("en", false))).series.empty());
}

// Double taps through the chart view, as a user makes them.
class ChartDoubleTap : public testing::Test {
 protected:
  // Finds a pixel of the point and double-clicks it.
  static bool doubleTap(chart::ChartView& view, int series, int point) {
    for (int y = 0; y < view.height(); y += 2) {
      for (int x = 0; x < view.width(); x += 2) {
        const auto hit = view.pointAt(QPointF(x, y));
        if (hit && hit->series == series && hit->point == point) {
          QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, y));
          QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, y));
          return true;
        }
      }
    }
    return false;
  }

  std::unique_ptr<chart::ChartView> show(const ChartFixture& f, const ChartContext& context,
                                         const std::optional<ChartMapData>& mapData = std::nullopt) {
    ChartKey key;
    std::unique_ptr<QWidget> w(buildChart(chart::TooltipBehavior(), f.model, f.data, context, key, false, mapData, 7));
    auto view = std::unique_ptr<chart::ChartView>(qobject_cast<chart::ChartView*>(w.release()));
    view->setClock(clock);  // the two taps fall in one double-tap window
    view->resize(480, 320);
    view->show();
    return view;
  }

  std::shared_ptr<chart::ManualClock> clock = std::make_shared<chart::ManualClock>();
  QStringList calls;
  std::vector<DailyComparisonRequest> requests;
  ChartContext context() {
    ChartContext c = ChartContext::make("en", false);
    c.actions.openMonthlyDrillDown = [this](const QString& ym) { calls << "month " + ym; };
    c.actions.openDateDrillDown = [this](const QString& date, const QString& title) {
      calls << "date " + date + " " + title;
    };
    c.actions.openDailyComparison = [this](const DailyComparisonRequest& r) { requests.push_back(r); };
    return c;
  }
};

TEST_F(ChartDoubleTap, Chart8OpensTheMonthThenTheDateDrillDown) {
  const auto f = chartFixture(Id::chart8);
  auto view = show(f, context());
  ASSERT_TRUE(doubleTap(*view, 0, 0));  // year-month and date: the month wins
  ASSERT_TRUE(doubleTap(*view, 2, 1));  // only a date
  ASSERT_TRUE(doubleTap(*view, 1, 2));  // neither: nothing
  EXPECT_EQ(calls, (QStringList{"month 2024-01", "date 2024-02-03 " + f.model->title}));
}

TEST_F(ChartDoubleTap, Chart8WithoutHooksDoesNothing) {
  auto view = show(chartFixture(Id::chart8), ChartContext::make("en", false));
  EXPECT_TRUE(doubleTap(*view, 0, 0));
}

TEST_F(ChartDoubleTap, Chart30OpensTheDailyComparisonOnlyForDayZero) {
  auto f = chartFixture(Id::chart30);
  const ChartMapData month{{"building", 4}, {"month1", 3}, {"year1", 2024}, {"month2", 3}, {"year2", 2023}, {"day", 0}};
  {
    auto view = show(f, context(), month);
    ASSERT_TRUE(doubleTap(*view, 1, 4));  // name2 2023-03-15
    ASSERT_TRUE(doubleTap(*view, 0, 1));  // name1 2024-03-02
  }
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0], (DailyComparisonRequest{4, 3, 2024, 3, 2023, 0, 7, 15}));
  EXPECT_EQ(requests[1].day, 2);

  requests.clear();
  ChartMapData day12 = month;
  day12["day"] = 12;
  {
    auto view = show(f, context(), day12);
    ASSERT_TRUE(doubleTap(*view, 1, 4));
    auto noMap = show(f, context());
    ASSERT_TRUE(doubleTap(*noMap, 1, 4));
  }
  // A name that is not a date, and a name with a time, on a month chart.
  f.model->rows[0]->name1 = "last week";
  f.model->rows[1]->name1 = "2024-03-07 10:30:00";
  {
    auto view = show(f, context(), month);
    ASSERT_TRUE(doubleTap(*view, 0, 0));
    ASSERT_TRUE(doubleTap(*view, 0, 1));
  }
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].day, 7);
}

TEST(ChartRenderer, Chart26NeedsPointsAndThreeDescriptorsAndShowsItsLegendInFullScreen) {
  const ChartContext context = ChartContext::make("en", false);
  auto f = chartFixture(Id::chart26);
  EXPECT_FALSE(cartesian(describe(f, context, false)).legend.visible);
  const auto full = cartesian(describe(f, context, true));
  EXPECT_TRUE(full.legend.visible);
  EXPECT_EQ(full.legend.textStyle.fontSize, 10);
  EXPECT_EQ(seriesNames(full), (QStringList{"High", "Low", "Average"}));
  EXPECT_TRUE(full.series[0].marker.visible);
  // x 4 (an integer) is the category "4".
  EXPECT_EQ(std::get<QString>(full.series[0].data.x(1)), "4");
  EXPECT_EQ(full.series[2].data.y(1), 21.0);

  f.model->graphs.resize(2);
  EXPECT_TRUE(cartesian(describe(f, context, true)).series.empty());
  f = chartFixture(Id::chart26);
  f.model->group4Points.clear();
  EXPECT_TRUE(cartesian(describe(f, context, true)).series.empty());
}

TEST(ChartRenderer, NonTextXIsShownAsText) {
  auto f = chartFixture(Id::chart3);
  auto points = std::get<QList<std::shared_ptr<ChartSampleData>>>(f.data);
  points[0]->x = qint64(2024);
  points[1]->x = 2.5;
  points[2]->x = true;
  points[3]->x = boxstore::Value();
  const auto c = cartesian(describe(f, ChartContext::make("en", false)));
  const auto& data = c.series[0].data;
  EXPECT_EQ(std::get<QString>(data.x(0)), "2024");
  EXPECT_EQ(std::get<QString>(data.x(1)), "2.5");
  EXPECT_EQ(std::get<QString>(data.x(2)), "true");
  EXPECT_EQ(std::get<QString>(data.x(3)), "");
  // chart25's third room is the number 101.
  const auto bar = cartesian(describe(chartFixture(Id::chart25), ChartContext::make("en", false)));
  EXPECT_EQ(std::get<QString>(bar.series[0].data.x(2)), "101");
}

TEST(ChartRenderer, TooltipTextIsInTheUsersNumberFormat) {
  const NumberFormat saved = gUserNumberFormat;
  setUserNumberFormat(2);
  const ChartContext context = ChartContext::make("en", false);
  for (const Expected& e : kCartesian) {
    SCOPED_TRACE(basicWidgetIdValue(e.id));
    const auto d = describe(chartFixture(e.id), context);
    chart::TooltipArgs args;
    args.text = "Jan : 1234.5";
    cartesian(d).onTooltipRender(args);
    EXPECT_EQ(args.text, "Jan : 1.234,50");
  }
  // As shown by the view.
  ChartKey key;
  const auto f = chartFixture(Id::chart25);
  std::unique_ptr<QWidget> w(buildChart(chart::TooltipBehavior(), f.model, {}, context, key));
  auto* view = qobject_cast<chart::ChartView*>(w.get());
  view->resize(480, 320);
  view->showTooltip(0, 0);
  EXPECT_TRUE(view->tooltipText().contains("1.200.000,00")) << view->tooltipText().toStdString();
  gUserNumberFormat = saved;
}

TEST(ChartRenderer, PieLegendOnlyInFullScreenWithPoints) {
  const ChartContext context = ChartContext::make("en", false);
  auto f = chartFixture(Id::chart20);
  const auto card = std::get<chart::CircularChart>(describe(f, context, false));
  EXPECT_FALSE(card.legend.visible);
  EXPECT_FALSE(card.tooltip.has_value());
  EXPECT_FALSE(card.series[0].enableTooltip);
  EXPECT_TRUE(card.series[0].dataLabel.visible);
  EXPECT_EQ(card.series[0].dataLabel.textStyle.fontSize, 8);
  EXPECT_EQ(card.series[0].data.label(0), "Offices:40");
  EXPECT_EQ(card.series[0].data.color(1), hexToColor(QString(colorPalette[1])));
  const auto full = std::get<chart::CircularChart>(describe(f, context, true));
  EXPECT_TRUE(full.legend.visible);
  EXPECT_EQ(full.legend.position, chart::LegendPosition::Bottom);
  EXPECT_EQ(full.legend.orientation, chart::LegendOrientation::Vertical);
  EXPECT_EQ(full.legend.overflowMode, chart::LegendOverflow::Wrap);
  f.model->group3Points.clear();
  EXPECT_FALSE(std::get<chart::CircularChart>(describe(f, context, true)).legend.visible);
  EXPECT_FALSE(chart::renderToImage(describe(f, context, true), {300, 300}).isNull());
}

TEST(ChartRenderer, DoughnutIsAThinRingWithItsLegendAndTooltip) {
  const auto d = std::get<chart::CircularChart>(describe(chartFixture(Id::chart32), ChartContext::make("en", false)));
  EXPECT_EQ(d.series[0].type, chart::SeriesType::Doughnut);
  EXPECT_EQ(d.series[0].radius, "80%");
  EXPECT_EQ(d.series[0].innerRadius, "80%");
  EXPECT_FALSE(d.series[0].dataLabel.visible);
  EXPECT_TRUE(d.legend.visible);
  EXPECT_EQ(d.legend.height, "50%");
  EXPECT_TRUE(d.tooltip.has_value());
  chart::TooltipArgs args;
  args.text = "Labs : 2500";
  const NumberFormat saved = gUserNumberFormat;
  setUserNumberFormat(1);
  d.onTooltipRender(args);
  EXPECT_EQ(args.text, "Labs : 2,500.00");
  gUserNumberFormat = saved;
}

TEST(ChartRenderer, GaugeShowsTheValueWithADecimalPoint) {
  const ChartContext context = ChartContext::make("en", false);
  for (Id id : {Id::chart16, Id::chart17, Id::chart18, Id::chart19}) {
    const auto g = std::get<chart::RadialGauge>(describe(chartFixture(id), context));
    ASSERT_EQ(g.axes.size(), 1u);
    const auto& axis = g.axes[0];
    ASSERT_EQ(axis.annotations.size(), 1u);
    EXPECT_EQ(axis.annotations[0].text, "45.0%");
    EXPECT_EQ(axis.interval, 15);
    EXPECT_EQ(std::get<chart::NeedlePointer>(axis.pointers[0]).value, 45);
    EXPECT_EQ(std::get<chart::RangePointer>(axis.pointers[1]).value, 45);
  }
  EXPECT_EQ(std::get<chart::RadialGauge>(describe(chartFixture(Id::chart16), context, true)).axes[0].interval, 10);
  const DemoUsageModel text =
      readPayload(R"({"y_label": "", "basic_widget_id": 9, "chart_data": {"gauge_value": "72.5"}})");
  EXPECT_EQ(buildRadialGauge(text, context, false).axes[0].annotations[0].text, "72.5%");
  EXPECT_EQ(gaugeAnnotationText(100), "100.0%");
  EXPECT_EQ(gaugeAnnotationText(0.1 + 0.2), "0.30000000000000004%");
  // The range pointer fills in the theme's primary colour from 0 to 45: the primary shows on screen.
  const auto image = chart::renderToImage(describe(chartFixture(Id::chart16), context), {400, 400});
  EXPECT_GT(countNear(image, context.theme.primary, 20), 100);
}

// Axis labels, gauge ticks and data labels write Latin digits in every language, whatever the
// application's default locale, as the gauge's own centre text ("72.5%") does.
TEST(ChartRenderer, EveryKindWritesLatinDigitsInEveryLanguage) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Arabic));
  for (const char* language : {"ar", "en", "nl", "de"}) {
    SCOPED_TRACE(language);
    const ChartContext context = ChartContext::make(language, false);
    for (Id id : {Id::chart1, Id::chart3, Id::chart7, Id::chart8, Id::chart25, Id::chart26, Id::chart29, Id::chart30,
                  Id::chart16, Id::chart20, Id::chart32}) {
      SCOPED_TRACE(int(id));
      const chart::ChartDescription d = describe(chartFixture(id), context);
      std::optional<QLocale> locale;
      std::visit(
          [&locale](const auto& c) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(c)>, std::monostate>) locale = c.locale;
          },
          d);
      ASSERT_TRUE(locale);
      EXPECT_EQ(QLocale::languageToCode(locale->language()), QString::fromLatin1(language));
      const QString written = chart::format::pattern(72.5, QStringLiteral("#.##"), *locale) +
                              chart::format::decimals(1234, 0, *locale) + locale->toString(1234);
      EXPECT_FALSE(written.contains(QRegularExpression(QStringLiteral("[\\x{0660}-\\x{0669}\\x{06F0}-\\x{06F9}]"))))
          << written.toStdString();
    }
  }
  // The gauge's ticks write its centre text's "72.5" in Arabic too.
  const auto gauge = std::get<chart::RadialGauge>(describe(chartFixture(Id::chart16), ChartContext::make("ar", false)));
  EXPECT_EQ(chart::format::pattern(72.5, gauge.axes[0].numberFormat, *gauge.locale), "72.5");
  QLocale::setDefault(before);
}

TEST(ChartRenderer, KeyCapturesTheChartAsPngAtPixelRatioThree) {
  const auto f = chartFixture(Id::chart3);
  ChartKey key;
  std::unique_ptr<QWidget> w(
      buildChart(chart::TooltipBehavior(), f.model, f.data, ChartContext::make("en", false), key));
  w->resize(200, 150);
  const QByteArray png = key.capturePng();
  QImage image;
  ASSERT_TRUE(image.loadFromData(png, "PNG"));
  EXPECT_EQ(image.size(), QSize(600, 450));
  EXPECT_GT(countNear(image, kBlue), 1000);
  w.reset();
  EXPECT_TRUE(key.capturePng().isEmpty());
}

// Every kind in both themes, written under the build folder for a look.
TEST(ChartRenderer, RendersEveryKindInBothThemes) {
  // The corners are the chart's own: no style sheet left by an earlier test of the program.
  qApp->setStyleSheet(QString());
  const QString dir = QStringLiteral(CHART_RENDER_DIR);
  QDir().mkpath(dir);
  for (int i = 0; i < enumCount<Id>(); ++i) {
    const Id id = Id(i);
    for (bool dark : {false, true}) {
      for (bool full : {false, true}) {
        const auto f = chartFixture(id);
        ChartKey key;
        std::unique_ptr<QWidget> w(
            buildChart(chart::TooltipBehavior(), f.model, f.data, ChartContext::make("en", dark), key, full));
        w->resize(full ? 640 : 400, full ? 480 : 300);
        const QImage image = key.capture(1);
        ASSERT_FALSE(image.isNull());
        // The theme's background fills the corner.
        EXPECT_EQ(image.pixelColor(2, 2), ChartContext::make("en", dark).theme.background) << i;
        const QString name = QStringLiteral("%1/%2_%3%4.png")
                                 .arg(dir, QString::fromLatin1(EnumNames<Id>::values[std::size_t(i)]),
                                      dark ? "dark" : "light", full ? "_full" : "");
        ASSERT_TRUE(image.save(name)) << name.toStdString();
      }
    }
  }
  // The Day/Night chart in each language.
  for (const char* language : {"nl", "de", "ar"}) {
    const auto f = chartFixture(Id::chart1);
    ChartKey key;
    std::unique_ptr<QWidget> w(
        buildChart(chart::TooltipBehavior(), f.model, f.data, ChartContext::make(language, false), key));
    w->resize(400, 300);
    ASSERT_TRUE(key.capture(1).save(QStringLiteral("%1/chart1_light_%2.png").arg(dir, QLatin1String(language))));
  }
}

}  // namespace
