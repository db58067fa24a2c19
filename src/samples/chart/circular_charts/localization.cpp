/*
 * Shows one set of six values as a pie whose title and point names follow the model's locale. Each
 * build first runs loadChartDataSource, which picks a row of texts and fills the title and points
 * that the chart and series methods then read. The chart goes into a new view inside a new padded
 * widget every time, so nothing of the previous widget is reused. Only the tooltip settings are
 * made once, in initState, and copied into each chart.
 */
#include "samples/chart/circular_charts/localization.h"

#include <QVBoxLayout>
#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"
#include "samples/chart/common/circular_sample_state.h"

namespace circular_localization_sample {
namespace {

// The texts of one language. The names are matched to the values in loadChartDataSource by index,
// so every row must list the substances in the same order.
struct LocaleRow {
  QLocale locale;
  QStringList names;
  QString title;
};

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows stay valid. The first row is the fallback for unmatched locales, so English
// must stay in front.
const std::vector<LocaleRow>& localeRows() {
  static const std::vector<LocaleRow> rows{
      {QLocale(QLocale::English, QLocale::UnitedStates),
       {"Chlorine", "Sodium", "Magnesium", "Sulfur", "Calcium", "Others"},
       QStringLiteral("Composition of ocean water")},
      {QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates),
       {QStringLiteral("الكلور"), QStringLiteral("صوديوم"), QStringLiteral("المغنيسيوم"), QStringLiteral("كبريت"),
        QStringLiteral("الكالسيوم"), QStringLiteral("آحرون")},
       QStringLiteral("تكوين مياه المحيطات")},
      {QLocale(QLocale::French, QLocale::France),
       {"Chlore", "Sodium", QStringLiteral("Magnésium"), "Soufre", "Calcium", "Les autres"},
       QStringLiteral("Composition de l'eau de mer")},
      {QLocale(QLocale::Chinese, QLocale::China),
       {QStringLiteral("氯"), QStringLiteral("钠"), QStringLiteral("镁"), QStringLiteral("硫"), QStringLiteral("钙"),
        QStringLiteral("其他")},
       QStringLiteral("海水的组成")},
      {QLocale(QLocale::Spanish, QLocale::Spain),
       {"Cloro", "Sodio", "Magnesio", "Azufre", "Calcio", "Otras"},
       QStringLiteral("Composición del agua del océano")},
  };
  return rows;
}

class LocalizationCircularChartState : public LocalizationSampleViewState {
 public:
  void initState() override {
    tooltip_ = sampleTooltip();
    LocalizationSampleViewState::initState();
  }

 protected:
  QWidget* buildSampleChart() override { return buildDoughnutChart(); }

 private:
  // The model's locale picks the texts; a locale outside the table keeps the English ones.
  void loadChartDataSource() {
    // The two arrays run in parallel: texts[i] is values[i] with a percent sign, so they must be
    // changed together. The values add up to 100.
    const double values[] = {55, 31, 7.7, 3.7, 1.2, 1.4};
    const char* const texts[] = {"55%", "31%", "7.7%", "3.7%", "1.2%", "1.4%"};
    const LocaleRow* row = &localeRows().front();
    // The comparison is on the whole locale, not the language alone: French for Canada does not
    // equal the French for France row and so ends up with the English texts.
    for (const LocaleRow& r : localeRows())
      if (r.locale == model().sampleLocale) {
        row = &r;
        break;
      }
    std::vector<ChartSampleData> points;
    // The names are read by index up to 5, so a new row in the table needs at least six of them.
    for (int i = 0; i < 6; ++i) points.push_back({.x = row->names[i], .y = values[i], .text = QLatin1String(texts[i])});
    chartDataSource_ = std::make_shared<const std::vector<ChartSampleData>>(std::move(points));
    title_ = row->title;
  }

  QWidget* buildDoughnutChart() {
    // Must come first: it sets title_ and chartDataSource_, which the lines below and
    // getDefaultDoughnutSeries read. Before the first load the data pointer is null.
    loadChartDataSource();
    chart::CircularChart c = circularSampleChart();
    c.title.text = title_;
    c.legend.visible = true;
    c.legend.overflowMode = chart::LegendOverflow::Wrap;
    c.series.push_back(getDefaultDoughnutSeries());
    c.tooltip = tooltip_;
    // The points hold bare numbers, so the sign is added to the finished tooltip text: one ending
    // in 7.7 then ends in 7.7%.
    c.onTooltipRender = [](chart::TooltipArgs& args) { args.text += QLatin1Char('%'); };
    // The layout and the view are children of this widget, so whoever deletes it deletes them too.
    // The only margin is 70 pixels at the bottom.
    auto* padded = new QWidget();
    auto* layout = new QVBoxLayout(padded);
    layout->setContentsMargins(0, 0, 0, 70);
    auto* view = new chart::ChartView(padded);
    layout->addWidget(view);
    view->setChart(std::move(c));
    return padded;
  }

  chart::CircularSeries getDefaultDoughnutSeries() {
    // The series is a pie, although the method's name says doughnut.
    chart::CircularSeries s = circularSampleSeries(chart::SeriesType::Pie, chartDataSource_, true);
    s.dataLabel.visible = true;
    return s;
  }

  std::shared_ptr<const std::vector<ChartSampleData>> chartDataSource_;
  QString title_;
  chart::TooltipBehavior tooltip_;
};

}  // namespace
}  // namespace circular_localization_sample

std::unique_ptr<SampleViewState> LocalizationCircularChart::createState() {
  return std::make_unique<circular_localization_sample::LocalizationCircularChartState>();
}
