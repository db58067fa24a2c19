/*
 * Draws two column series for five weekdays, with texts and currency labels chosen by the model's
 * locale. Each build looks up the texts first, makes fresh rows from them and then reads the
 * title, names and rows to set up the chart. Texts and number format are looked up separately,
 * each with its own fallback, so a new locale has to be added in both places.
 */
#include "samples/chart/cartesian_charts/localization.h"

#include <chart/format/format.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "model/model.h"
#include "samples/chart/common/cartesian_sample_state.h"

namespace cartesian_localization_sample {
namespace {

// The texts of one locale. The days run from Monday to Friday and are read by index, so every row
// needs five of them.
struct SalesTexts {
  QLocale locale;
  QStringList days;
  QString title;
  QString first, second;
};

// The locales with texts of their own, in the order they are compared; the last row serves any other.
const std::vector<SalesTexts>& salesTexts() {
  // Built once and kept for the whole run, so references and pointers into the table stay valid.
  static const std::vector<SalesTexts> rows{
      {QLocale(QLocale::English, QLocale::UnitedStates),
       {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"},
       QStringLiteral("Sales price comparison of products in a week"),
       QStringLiteral("Product A"),
       QStringLiteral("Product B")},
      {QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates),
       {QStringLiteral("الإثنين"), QStringLiteral("يوم الثلاثاء"), QStringLiteral("الأربعاء"),
        QStringLiteral("يوم الخميس"), QStringLiteral("يوم الجمعة")},
       QStringLiteral("مقارنة أسعار مبيعات المنتجات في الأسبوع"),
       QStringLiteral("المنتج أ"),
       QStringLiteral("المنتج ب")},
      {QLocale(QLocale::French, QLocale::France),
       {"Lundi", "mardi", "Mercredi", "jeudi", "vendredi"},
       QStringLiteral("Comparaison des prix de vente des produits en une semaine"),
       QStringLiteral("Produit A"),
       QStringLiteral("Produit B")},
      {QLocale(QLocale::Chinese, QLocale::China),
       {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
        QStringLiteral("星期五")},
       QStringLiteral("一周内产品销售价格比较"),
       QStringLiteral("产品A"),
       QStringLiteral("产品B")},
      {QLocale(QLocale::Spanish, QLocale::Spain),
       {"lunes", "martes", QStringLiteral("miércoles"), "jueves", "viernes"},
       QStringLiteral("Comparación de precios de venta de productos en una semana"),
       QStringLiteral("Producto A"),
       QStringLiteral("Producto B")},
  };
  return rows;
}

class LocalizationChartState : public LocalizationSampleViewState {
 public:
  void initState() override {
    tooltip_ = sampleTooltip();
    LocalizationSampleViewState::initState();
  }

  void dispose() override {
    // Empties the rows themselves, so every holder of the shared pointer sees them empty. The
    // pointer is null until the first build, hence the check.
    if (chartData_) chartData_->clear();
    LocalizationSampleViewState::dispose();
  }

 protected:
  QWidget* buildSampleChart() override { return paddedChartView(buildLocalizationChart(), QMargins(0, 0, 0, 70)); }

 private:
  // Picks the texts for the current locale and fills the rows, title and series names from them.
  // It runs at every build, so a locale changed in the model shows at the next one.
  void getDataSource() {
    const std::vector<SalesTexts>& rows = salesTexts();
    const SalesTexts* texts = &rows.back();
    // The last row is left out of the comparison because texts already points to it: a German
    // locale matches nothing and keeps the Spanish texts.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
      if (rows[i].locale == model().sampleLocale) {
        texts = &rows[i];
        break;
      }
    const int first[] = {1000, 1655, 1423, 2100, 1794}, second[] = {890, 1892, 1790, 2150, 1694};
    // A new list is made instead of changing the old one, so anything still holding the earlier
    // pointer keeps its rows unaltered.
    auto data = std::make_shared<std::vector<ChartSampleData>>();
    for (int i = 0; i < 5; ++i) data->push_back({.x = texts->days[i], .y = first[i], .yValue = second[i]});
    chartData_ = std::move(data);
    title_ = texts->title;
    firstName_ = texts->first;
    secondName_ = texts->second;
  }

  chart::CartesianChart buildLocalizationChart() {
    // Must come first: the title, the series names and the rows used below are set here.
    getDataSource();
    const QLocale numbers = numberLocale(model().sampleLocale);
    chart::CartesianChart c = cartesianSampleChart();
    c.title.text = title_;
    c.plotAreaBorderWidth = 0;
    c.tooltip = tooltip_;
    c.legend.visible = true;
    // The x values are day names, so the axis is by category. It replaces the whole axis and so
    // has to precede the other x axis settings.
    c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
    c.primaryXAxis.labelIntersectAction = chart::AxisLabelIntersectAction::MultipleRows;
    c.primaryXAxis.majorGridLines.width = 0;
    // The values lie between 890 and 2150, so the fixed range holds them all, with marks at 500,
    // 1000, 1500, 2000 and 2500.
    c.primaryYAxis.minimum = 500;
    c.primaryYAxis.maximum = 2500;
    c.primaryYAxis.interval = 500;
    // The locale is captured by value because the chart calls this after the function has
    // returned.
    c.primaryYAxis.onLabelRender = [numbers](chart::AxisLabelArgs& args) {
      args.text = chart::format::compactCurrency(args.value, numbers);
    };
    c.primaryYAxis.axisLine.width = 0;
    c.primaryYAxis.majorTickLines.size = 0;
    c.series = getColumnSeries();
    return c;
  }

  std::vector<chart::CartesianSeries> getColumnSeries() const {
    const auto series = [this](const QString& name, std::optional<Number> ChartSampleData::*value) {
      chart::CartesianSeries s(chart::SeriesType::Column);
      s.name = name;
      // Hands over the shared pointer as read-only rows; both series read the same list, each
      // through its own column.
      s.bind(std::shared_ptr<const std::vector<ChartSampleData>>(chartData_))
          .x([](const ChartSampleData& d, int) { return sampleX(d.x); })
          .y([value](const ChartSampleData& d, int) { return sampleNumber(d.*value); });
      return s;
    };
    return {series(firstName_, &ChartSampleData::y), series(secondName_, &ChartSampleData::yValue)};
  }

  chart::TooltipBehavior tooltip_;
  std::shared_ptr<std::vector<ChartSampleData>> chartData_;
  QString title_, firstName_, secondName_;
};

}  // namespace

// Stands outside the unnamed namespace because the header declares it for other files.
QLocale numberLocale(const QLocale& modelLocale) {
  for (const QLocale& l :
       {QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates), QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::French, QLocale::France)})
    if (l == modelLocale) return l;
  // Serves the Chinese locale itself and every locale not listed above, so a German one gets
  // Chinese currency labels.
  return QLocale(QLocale::Chinese, QLocale::China);
}

}  // namespace cartesian_localization_sample

std::unique_ptr<SampleViewState> LocalizationChart::createState() {
  return std::make_unique<cartesian_localization_sample::LocalizationChartState>();
}
