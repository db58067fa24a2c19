/*
 * Combines one fixed set of numbers with texts chosen by the current sample locale. Every build
 * first reloads the records, title and series names, then makes the chart from them, so a rebuild
 * after a change of locale shows the new language. The mirrored layout comes from two axis flags
 * and does not depend on which texts were chosen. The three column series read the same shared
 * list, each through a different field.
 */
#include "samples/chart/cartesian_charts/rtl.h"

#include "app/data/model/chart/chart_sample_data.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace rtl_sample {
namespace {

// The lists run in parallel with the numbers in onLoadChartDataSource: each row needs five
// countries in the same order, and its series names must follow gold, silver, bronze.
struct MedalTexts {
  QLocale locale;
  QStringList countries;
  QString title;
  QStringList series;  // gold, silver, bronze
};

// English first: the texts of a locale without its own row.
const std::vector<MedalTexts>& medalTexts() {
  // Built on the first call and kept for the program's life, so pointers to its rows stay valid.
  static const std::vector<MedalTexts> rows{
      {QLocale(QLocale::English, QLocale::UnitedStates),
       {"Norway", "USA", "Germany", "Canada", "Netherlands"},
       QStringLiteral("Winter Olympic medals count - 2022"),
       {"Gold", "Silver", "Bronze"}},
      {QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates),
       {QStringLiteral("النرويج"), QStringLiteral("الولايات المتحدة الأمريكية"), QStringLiteral("ألمانيا"),
        QStringLiteral("كندا"), QStringLiteral("هولندا")},
       QStringLiteral("عدد الميداليات الأولمبية الشتوية - 2022"),
       {QStringLiteral("ذهب"), QStringLiteral("فضة"), QStringLiteral("برونزية")}},
  };
  return rows;
}

class RTLModeChartState : public DirectionalitySampleViewState {
 public:
  void initState() override {
    tooltip_ = sampleTooltip();
    isInversedX_ = true;
    isOpposedPosition_ = true;
    LocalizationSampleViewState::initState();
  }

  void dispose() override {
    // The list is first made during a build, so a state disposed before that has none.
    if (chartData_) chartData_->clear();
    LocalizationSampleViewState::dispose();
  }

 protected:
  QWidget* buildSampleChart() override {
    // Has to come before the chart is made, which reads the title, names and records set there.
    onLoadChartDataSource();
    return paddedChartView(buildDefaultLineChart(), QMargins(0, 0, 0, 70));
  }

 private:
  void onLoadChartDataSource() {
    // The first row is the fallback, so the table must not be empty. The match is on the whole
    // locale, not the language alone: Arabic with another territory than the one listed gets the
    // English texts.
    const MedalTexts* texts = &medalTexts().front();
    for (const MedalTexts& row : medalTexts())
      if (row.locale == model().sampleLocale) {
        texts = &row;
        break;
      }
    const int gold[] = {16, 8, 12, 4, 8}, silver[] = {8, 10, 10, 8, 5}, bronze[] = {13, 7, 5, 14, 4};
    // A new list for each build: series made earlier keep the one they share, and its texts do not
    // change under them.
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    // The same index joins country and medals: i = 0 gives Norway 16 gold, 8 silver and 13 bronze.
    for (int i = 0; i < 5; ++i)
      data->push_back(
          {.x = texts->countries[i], .y = gold[i], .secondSeriesYValue = silver[i], .thirdSeriesYValue = bronze[i]});
    chartData_ = std::move(data);
    title_ = texts->title;
    seriesNames_ = texts->series;
  }

  // A column chart, whatever its name says.
  chart::CartesianChart buildDefaultLineChart() {
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = title_;
    c.plotAreaBorderWidth = 0;
    c.tooltip = tooltip_;
    c.legend.visible = true;
    // Replaces the whole axis, so the settings below must follow it or they would be lost.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.inversed = isInversedX_;
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.majorGridLines.width = 0;
    // The highest count is 16, so the top step from 16 to 20 stays free above the columns.
    c.primaryYAxis.maximum = 20;
    c.primaryYAxis.interval = 4;
    c.primaryYAxis.opposedPosition = isOpposedPosition_;
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getDefaultColumnSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getDefaultColumnSeries() const {
    // The pointer to member picks the medal field, so one function makes all three series. It is
    // captured by value because the accessor is kept after this call ends. A missing name would
    // give an empty text, as value() checks the index.
    const auto series = [this](int i, std::optional<Number> ChartSampleData::*value, QRgb color) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = seriesNames_.value(i);
      s.color = QColor::fromRgba(color);
      s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(0, &ChartSampleData::y, 0xFFFBC137), series(1, &ChartSampleData::secondSeriesYValue, 0xFFB1B7BC),
            series(2, &ChartSampleData::thirdSeriesYValue, 0xFF8C5C45)};
  }

  chart::TooltipBehavior tooltip_;
  bool isInversedX_ = true;
  bool isOpposedPosition_ = true;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
  QString title_;
  QStringList seriesNames_;
};

}  // namespace
}  // namespace rtl_sample

std::unique_ptr<SampleViewState> RTLModeChart::createState() {
  return std::make_unique<rtl_sample::RTLModeChartState>();
}
