/*
 * Turns a usage model, its points and a context into a widget ready to show. buildChart sends the
 * HTML kinds to buildHTML and the rest through chartDescription, where describe picks a builder by
 * the model's basicWidgetId. Kinds with Cartesian series from the caller's points share
 * cartesianFrame and get their series from selectChart, while the bar and line kinds read point
 * lists stored in the model. An empty description ends as a text label, so a widget comes back for
 * a null model or an unhandled kind too. Double-tap handlers hold their own reference to the model
 * and copies of the actions, because they run long after the build has returned.
 */
#include "app/ui/widget/build_chart.h"

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <chart/view/chart_view.h>

#include "app/data/model/chart/chart_json.h"
#include "app/ui/widget/chart_style.h"
#include "app/ui/widget/circular_chart_builders.h"
#include "app/ui/widget/html_chart_view.h"
#include "app/ui/widget/radial_gauge_builder.h"
#include "helpers/colors_funciton.h"
#include "helpers/string_functions.h"
#include "l10n/app_localizations.h"

namespace {

using Model = std::shared_ptr<const DemoUsageModel>;
using Points = QList<std::shared_ptr<ChartSampleData>>;
using DynamicPoints = QList<std::shared_ptr<ChartDynamicSampleData>>;
using Id = BasicWidgetId;
using chart::CartesianSeries;
using chart::SeriesType;

QString valueText(const boxstore::Value& v) { return v.isNull() ? QString() : chart_json::plainText(v); }

// The shared settings of a series over the caller's points: x from the point's x, y by a member.
CartesianSeries pointSeries(SeriesType type, const std::shared_ptr<const Points>& points,
                            std::optional<Number> ChartSampleData::*y, const QString& name, const QColor& color) {
  // The y argument is a pointer to member, so one accessor serves each column of ChartSampleData;
  // an empty optional there is passed on as no value. Both accessors dereference the point without
  // a test, so the list must hold no null entries. Tooltips are on, while data labels and markers
  // start off and callers switch them back on where wanted.
  CartesianSeries s(type);
  s.name = name;
  s.color = color;
  s.enableTooltip = true;
  s.dataLabel.visible = false;
  s.marker.visible = false;
  s.bind(points)
      .x([](const std::shared_ptr<ChartSampleData>& p, int) { return categoryText(p->x); })
      .y([y](const std::shared_ptr<ChartSampleData>& p, int) -> std::optional<double> { return (*p).*y; });
  return s;
}

// Gives a non-null list in either case: when the variant holds another kind of points the result
// is empty, and the chart keeps its series and legend names but draws no data. The series built
// from one call share the same list through the pointer.
std::shared_ptr<const Points> samplePoints(const ChartPoints& data) {
  if (const auto* list = std::get_if<Points>(&data)) return std::make_shared<const Points>(*list);
  return std::make_shared<const Points>();
}

// The descriptor i of a payload, or nullptr when the payload has fewer.
const GraphsData* descriptor(const DemoUsageModel& model, int i) {
  // An entry that exists but is null counts as missing too. Only the upper bound is tested, so i
  // must not be negative.
  return i < model.graphs.size() && model.graphs[i] ? model.graphs[i].get() : nullptr;
}

// The position wraps round, so a series past the palette's end reuses the colours from its start
// instead of reading outside the array.
QColor paletteColor(int i) { return hexToColor(QString(colorPalette[std::size_t(i) % colorPalette.size()])); }

// Both series read the same points, day from y and night from yValue, and are stacked in that
// order. The legend names follow the language code by way of dayNightNames.
std::vector<CartesianSeries> stackedColumnSeries(const ChartPoints& data, const ChartContext& context) {
  const auto points = samplePoints(data);
  const auto [day, night] = dayNightNames(context.languageCode);
  std::vector<CartesianSeries> series{
      pointSeries(SeriesType::StackedColumn, points, &ChartSampleData::y, day, chart_style::kBlue),
      pointSeries(SeriesType::StackedColumn, points, &ChartSampleData::yValue, night, chart_style::kRed)};
  for (auto& s : series) s.width = 0.7;
  return series;
}

// The single series has no name, and with spacing 0 the 0.7 width alone sets the gap between
// columns.
std::vector<CartesianSeries> defaultColumnSeries(const ChartPoints& data) {
  auto s = pointSeries(SeriesType::Column, samplePoints(data), &ChartSampleData::y, {}, chart_style::kBlue);
  s.width = 0.7;
  s.spacing = 0;
  return {s};
}

// Usage comes from y and the average from secondSeriesYValue, side by side for each category. The
// two names are fixed texts and do not follow the context's language.
std::vector<CartesianSeries> seriesColumn(const ChartPoints& data) {
  const auto points = samplePoints(data);
  std::vector<CartesianSeries> series{
      pointSeries(SeriesType::Column, points, &ChartSampleData::y, QStringLiteral("Usage"), chart_style::kBlue),
      pointSeries(SeriesType::Column, points, &ChartSampleData::secondSeriesYValue, QStringLiteral("Average"),
                  chart_style::kRed)};
  for (auto& s : series) {
    s.width = 0.8;
    s.spacing = 0.2;
  }
  return series;
}

// chart31: names and colours from the payload's descriptors; a missing descriptor gives an
// empty name and the palette colour of its position.
std::vector<CartesianSeries> threeSeriesColumn(const DemoUsageModel& model, const ChartPoints& data) {
  const auto points = samplePoints(data);
  // The loop index ties three things together: the member read, the descriptor and the fallback
  // colour. Position 1, for example, draws y1 with the title and colour of graphs[1], so
  // reordering this array would put the names on the wrong columns.
  const std::array members{&ChartSampleData::y, &ChartSampleData::y1, &ChartSampleData::y2};
  std::vector<CartesianSeries> series;
  for (int i = 0; i < 3; ++i) {
    const GraphsData* g = descriptor(model, i);
    auto s = pointSeries(SeriesType::Column, points, members[std::size_t(i)], g ? g->title : QString(),
                         g ? hexToColor(g->color) : paletteColor(i));
    s.width = 0.8;
    s.spacing = 0.2;
    series.push_back(std::move(s));
  }
  return series;
}

// The text of a row field for the drill-down: null is empty.
QString rowText(const boxstore::Value& v) { return valueText(v); }

// The entry i of a point's y0 and its "value": a number or nothing.
std::optional<double> dynamicValue(const ChartDynamicSampleData& point, int i) {
  // y0 is expected to be a list of maps, and each unexpected shape gives no value instead of an
  // error. With y0 = [{"value": 5}, {}], i = 0 gives 5, i = 1 finds no such key and i = 2 is past
  // the end, so the last two leave that series without a value at this point.
  if (point.y0.kind() != boxstore::Value::Kind::List) return std::nullopt;
  const auto& list = point.y0.toList();
  if (i >= int(list.size()) || list[std::size_t(i)].kind() != boxstore::Value::Kind::Map) return std::nullopt;
  for (const auto& [key, value] : list[std::size_t(i)].toMap()) {
    // Map keys are variant values themselves, so the kind is tested before the key is read as
    // text.
    if (key.kind() == boxstore::Value::Kind::Text && key.toText() == u"value") {
      return value.isNumber() ? std::optional<double>(value.toNumber()) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The two answer titles keep fixed colours whatever their position or letter case. Other titles
// take the palette colour of their position, and past the palette's end randomColorHexString
// supplies one instead of wrapping round as paletteColor does.
QColor dynamicSeriesColor(const QString& title, int i) {
  const QString lower = title.toLower();
  if (lower == u"ja") return hexToColor(QStringLiteral("#3366CC"));
  if (lower == u"nee") return hexToColor(QStringLiteral("#DC3912"));
  return hexToColor(i < int(colorPalette.size()) ? QString(colorPalette[std::size_t(i)]) : randomColorHexString());
}

std::vector<CartesianSeries> dynamicStackedColumnSeries(const Model& model, const ChartPoints& data,
                                                        const ChartContext& context) {
  const auto* list = std::get_if<DynamicPoints>(&data);
  // The first point is read below to count the series, so an empty list or a null first entry ends
  // here with no series.
  if (!list || list->isEmpty() || !list->first()) return {};
  const auto points = std::make_shared<const DynamicPoints>(*list);
  const boxstore::Value& firstY0 = points->first()->y0;
  // The first point alone decides how many series there are. If it has two entries and a later
  // point has three, the third is not drawn; a later point with only one simply has no value in
  // the second series.
  const int count = firstY0.kind() == boxstore::Value::Kind::List ? int(firstY0.toList().size()) : 0;

  const ChartActions actions = context.actions;
  // The model is captured as a shared pointer and the actions as a copy, since the handler
  // outlives this call and the context reference. The tapped point's index is used directly on
  // model->rows, so rows must be in the same order as the points.
  const chart::PointHandler drillDown = [model, actions](const chart::PointEvent& e) {
    if (e.pointIndex < 0 || e.pointIndex >= model->rows.size() || !model->rows[e.pointIndex]) return;
    const DemoUsageModelData& row = *model->rows[e.pointIndex];
    const QString yearMonth = rowText(row.yearMonth);
    const QString date = rowText(row.date);
    // The month wins when a row carries both fields; the date is looked at only if yearMonth is
    // null or empty. An action that is not set makes the tap do nothing.
    if (!yearMonth.isEmpty()) {
      if (actions.openMonthlyDrillDown) actions.openMonthlyDrillDown(yearMonth);
    } else if (!date.isEmpty()) {
      if (actions.openDateDrillDown) actions.openDateDrillDown(date, model->title);
    }
  };

  std::vector<CartesianSeries> series;
  for (int i = 0; i < count; ++i) {
    const GraphsData* g = descriptor(*model, i);
    const QString title = g ? g->title : QString();
    CartesianSeries s(SeriesType::StackedColumn);
    s.name = title;
    s.color = dynamicSeriesColor(title, i);
    s.width = 0.7;
    s.enableTooltip = true;
    // Unlike pointSeries, these accessors accept null points, giving an empty category and no
    // value. The index i is captured by value because the loop variable is gone when the chart
    // reads the points.
    s.bind(points)
        .x([](const std::shared_ptr<ChartDynamicSampleData>& p, int) { return p ? categoryText(p->x) : QString(); })
        .y([i](const std::shared_ptr<ChartDynamicSampleData>& p, int) {
          return p ? dynamicValue(*p, i) : std::nullopt;
        });
    s.onPointDoubleTap = drillDown;
    series.push_back(std::move(s));
  }
  return series;
}

// The day of the month of an ISO 8601 date or date and time; 0 when the text is none.
int dayOfIsoDate(const QString& text) {
  const QString t = text.trimmed();
  QDate date = QDate::fromString(t, Qt::ISODate);
  if (!date.isValid()) {
    QString dateTime = t;
    // Only the character right after the ten of yyyy-MM-dd is replaced, turning a space into the T
    // that the ISO form uses. "2024-03-05" and "2024-03-05 10:00:00" both give 5.
    if (dateTime.size() > 10 && dateTime[10] == u' ') dateTime[10] = u'T';
    date = QDateTime::fromString(dateTime, Qt::ISODateWithMs).date();
  }
  // Zero can stand for "no date" because the day of a valid date runs from 1 to 31.
  return date.isValid() ? date.day() : 0;
}

// Draws the two compared months over the same points and lets a double tap on a day open the daily
// comparison. The series order is part of the contract: index 0 belongs to month1 and name1, index
// 1 to month2 and name2.
std::vector<CartesianSeries> splineAreaSeries(const Model& model, const ChartPoints& data, const ChartContext& context,
                                              const std::optional<ChartMapData>& mapData, qint64 notificationAlertId) {
  const auto points = samplePoints(data);
  auto first = pointSeries(SeriesType::SplineArea, points, &ChartSampleData::y, model->month1, chart_style::kBlue);
  first.opacity = 1;
  auto second = pointSeries(SeriesType::SplineArea, points, &ChartSampleData::secondSeriesYValue, model->month2,
                            chart_style::kGreen);
  second.opacity = 0.8;

  const ChartActions actions = context.actions;
  const auto dailyComparison = [model, actions, mapData, notificationAlertId](int seriesIndex, int pointIndex) {
    // The daily comparison page shows its own day; only a month chart (day 0) drills down.
    if (!mapData || !mapData->contains(QStringLiteral("day")) || mapData->value(QStringLiteral("day")) != 0) return;
    // The point index is used on model->rows, so this also relies on rows and points being in the
    // same order; an index outside the rows or a null row is ignored.
    if (pointIndex < 0 || pointIndex >= model->rows.size() || !model->rows[pointIndex]) return;
    const DemoUsageModelData& row = *model->rows[pointIndex];
    const QString name = seriesIndex == 0 ? row.name1 : row.name2;
    if (name.isEmpty()) return;
    // The row's name doubles as its date here. A name that does not parse gives day 0, and the tap
    // is dropped instead of opening a page for a day that does not exist.
    const int day = dayOfIsoDate(name);
    if (day == 0) return;
    DailyComparisonRequest request;
    request.building = mapData->value(QStringLiteral("building"));
    request.month1 = mapData->value(QStringLiteral("month1"));
    request.year1 = mapData->value(QStringLiteral("year1"));
    request.month2 = mapData->value(QStringLiteral("month2"));
    request.year2 = mapData->value(QStringLiteral("year2"));
    request.deviceId = mapData->value(QStringLiteral("deviceId"));
    request.notificationAlertId = notificationAlertId;
    // The day comes from the tapped row, not from mapData, whose own day is 0 whenever this line
    // is reached. The months, years, building and device are passed on as they came.
    request.day = day;
    if (actions.openDailyComparison) actions.openDailyComparison(request);
  };
  // Each series gets its own handler with its index fixed, so the shared lambda knows which month
  // was tapped without asking the event.
  first.onPointDoubleTap = [dailyComparison](const chart::PointEvent& e) { dailyComparison(0, e.pointIndex); };
  second.onPointDoubleTap = [dailyComparison](const chart::PointEvent& e) { dailyComparison(1, e.pointIndex); };
  return {first, second};
}

// The common base of the Cartesian charts: a category x axis without grid lines, a numeric y axis
// without line or ticks, and the theme, title and tooltip. It adds no series, and the builders
// override its settings afterwards, so a change here reaches each of them.
chart::CartesianChart cartesianFrame(const chart::TooltipBehavior& tooltipBehavior, const DemoUsageModel& model,
                                     const ChartContext& context) {
  chart::CartesianChart c;
  c.plotAreaBorderWidth = 0;  // the app's charts draw no plot border
  c.title = chart_style::title(model.title);
  c.backgroundColor = context.theme.background;
  c.theme = chart_style::theme(context);
  c.primaryXAxis = chart::Axis(chart::AxisKind::Category);
  c.primaryXAxis.majorGridLines.width = 0;
  c.primaryYAxis = chart::Axis(chart::AxisKind::Numeric);
  c.primaryYAxis.labelFormat = QStringLiteral("{value}");
  c.primaryYAxis.axisLine.width = 0;
  c.primaryYAxis.majorTickLines.size = 0;
  c.primaryYAxis.title.text = model.yLabel;
  c.primaryYAxis.title.textStyle.fontSize = 12;
  c.tooltip = tooltipBehavior;
  c.onTooltipRender = chart_style::formatTooltip;
  return c;
}

chart::CartesianChart buildCartesianChart(const chart::TooltipBehavior& tooltipBehavior, const Model& model,
                                          const ChartPoints& data, const ChartContext& context,
                                          const std::optional<ChartMapData>& mapData, qint64 notificationAlertId) {
  const Id id = model->basicWidgetId;
  chart::CartesianChart c = cartesianFrame(tooltipBehavior, *model, context);
  // Kinds not listed keep the legend setting the frame came with; those are the ones drawn as a
  // single unnamed series.
  switch (id) {
    case Id::chart1:
    case Id::chart2:
    case Id::chart31: c.legend.visible = true; break;
    case Id::chart7:
    case Id::chart8:
    case Id::chart30:
      c.legend.visible = true;
      c.legend.position = chart::LegendPosition::Bottom;
      break;
    default: break;
  }
  c.legend.overflowMode = chart::LegendOverflow::Wrap;
  // selectChart switches on the same id again. A new Cartesian kind therefore needs a case there
  // as well as in describe, otherwise it shows a titled frame with no series.
  c.series = selectChart(id, model, data, context, mapData, notificationAlertId);
  return c;
}

chart::CartesianChart buildDefaultBarChart(const chart::TooltipBehavior& tooltipBehavior, const DemoUsageModel& model,
                                           const ChartContext& context) {
  chart::CartesianChart c = cartesianFrame(tooltipBehavior, model, context);
  // Undoes the axis title and label format that cartesianFrame has just set, so this must come
  // after that call.
  c.primaryYAxis.title = {};
  c.primaryYAxis.labelFormat.clear();
  c.primaryYAxis.notation = chart::NumberNotation::CompactShort;
  // The points come from the model's group8Points, so the data handed to describe plays no part
  // for this kind. Data labels are switched on again below because pointSeries turns them off.
  auto bar = pointSeries(SeriesType::Bar, std::make_shared<const Points>(model.group8Points), &ChartSampleData::y, {},
                         chart_style::kBlue);
  bar.dataLabel.visible = true;
  bar.dataLabel.textStyle.fontSize = 10;
  c.series = {bar};
  return c;
}

chart::CartesianChart buildDefaultLineChart(const chart::TooltipBehavior& tooltipBehavior, const DemoUsageModel& model,
                                            const ChartContext& context, bool isFullScreen) {
  chart::CartesianChart c = cartesianFrame(tooltipBehavior, model, context);
  c.primaryYAxis.title = {};
  c.primaryYAxis.labelFormat.clear();
  c.legend.visible = isFullScreen;
  c.legend.overflowMode = chart::LegendOverflow::Wrap;
  c.legend.textStyle.fontSize = 10;
  // The lines are drawn only with points and exactly three descriptors. With two, for instance,
  // the chart returns here with its title and axes but no series, even if the points hold values.
  if (model.group4Points.isEmpty() || model.graphs.size() != 3) return c;
  const auto points = std::make_shared<const Points>(model.group4Points);
  const std::array members{&ChartSampleData::y, &ChartSampleData::yValue, &ChartSampleData::y1Value};
  for (int i = 0; i < 3; ++i) {
    const GraphsData* g = descriptor(model, i);
    // A missing descriptor only costs the line its name. The colour is taken from the palette by
    // position even when a descriptor is there, unlike in threeSeriesColumn.
    auto s = pointSeries(SeriesType::Line, points, members[std::size_t(i)], g ? g->title : QString(), paletteColor(i));
    s.marker.visible = true;
    c.series.push_back(std::move(s));
  }
  return c;
}

// These kinds have no case in describe, which would give an empty description for them, so
// buildChart has to ask this first.
bool isHtmlKind(Id id) {
  switch (id) {
    case Id::chart9:
    case Id::chart10:
    case Id::chart11:
    case Id::chart12:
    case Id::chart13:
    case Id::chart14:
    case Id::chart15:
    case Id::chart27:
    case Id::chart28: return true;
    default: return false;
  }
}

}  // namespace

// Reduces a locale code to its language before matching: "en_US" gives "en" and "de-AT" gives
// "de". A language other than these three, or an empty code, falls back to the Arabic texts, so
// the function always has names to return.
std::pair<QString, QString> dayNightNames(const QString& languageCode) {
  const QString language = languageCode.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
  const bool own = language == u"en" || language == u"nl" || language == u"de";
  const AppLocalizations texts(own ? language : QStringLiteral("ar"));
  return {texts.day(), texts.night()};
}

QString categoryText(const boxstore::Value& x) { return valueText(x); }

// Takes the model as a shared pointer because the drill-down handlers of chart8 and chart30 keep
// it alive. A null model or a kind not listed gives an empty vector.
std::vector<chart::CartesianSeries> selectChart(BasicWidgetId basicWidgetId,
                                                std::shared_ptr<const DemoUsageModel> model, const ChartPoints& data,
                                                const ChartContext& context, const std::optional<ChartMapData>& mapData,
                                                qint64 notificationAlertId) {
  if (!model) return {};
  switch (basicWidgetId) {
    case Id::chart1:
    case Id::chart2: return stackedColumnSeries(data, context);
    case Id::chart3:
    case Id::chart4:
    case Id::chart5:
    case Id::chart6:
    case Id::chart29: return defaultColumnSeries(data);
    case Id::chart7: return seriesColumn(data);
    case Id::chart8: return dynamicStackedColumnSeries(model, data, context);
    case Id::chart30: return splineAreaSeries(model, data, context, mapData, notificationAlertId);
    case Id::chart31: return threeSeriesColumn(*model, data);
    default: return {};
  }
}

namespace {

// Chooses the builder by the model's kind. The default-constructed result, std::monostate, is the
// signal for "nothing to draw" that buildChart turns into its text label.
chart::ChartDescription describe(const chart::TooltipBehavior& tooltipBehavior,
                                 std::shared_ptr<const DemoUsageModel> model, const ChartPoints& data,
                                 const ChartContext& context, bool isFullScreen,
                                 const std::optional<ChartMapData>& mapData, qint64 notificationAlertId) {
  if (!model) return {};
  switch (model->basicWidgetId) {
    case Id::chart1:
    case Id::chart2:
    case Id::chart3:
    case Id::chart4:
    case Id::chart5:
    case Id::chart6:
    case Id::chart7:
    case Id::chart8:
    case Id::chart29:
    case Id::chart30:
    case Id::chart31: return buildCartesianChart(tooltipBehavior, model, data, context, mapData, notificationAlertId);
    case Id::chart25: return buildDefaultBarChart(tooltipBehavior, *model, context);
    case Id::chart26: return buildDefaultLineChart(tooltipBehavior, *model, context, isFullScreen);
    case Id::chart16:
    case Id::chart17:
    case Id::chart18:
    case Id::chart19: return buildRadialGauge(*model, context, isFullScreen);
    case Id::chart20:
    case Id::chart21:
    case Id::chart22:
    case Id::chart23:
    case Id::chart24: return buildDefaultPieChart(*model, context, isFullScreen);
    case Id::chart32: return buildDefaultDoughnutChart(tooltipBehavior, *model, context);
    default: return {};
  }
}

}  // namespace

chart::ChartDescription chartDescription(const chart::TooltipBehavior& tooltipBehavior,
                                         std::shared_ptr<const DemoUsageModel> model, const ChartPoints& data,
                                         const ChartContext& context, bool isFullScreen,
                                         const std::optional<ChartMapData>& mapData, qint64 notificationAlertId) {
  chart::ChartDescription description =
      describe(tooltipBehavior, std::move(model), data, context, isFullScreen, mapData, notificationAlertId);
  // Every server chart writes its numbers in the context's number locale.
  std::visit(
      [&context](auto& chart) {
        // The empty alternative has no locale member, so it must be excluded at compile time for
        // the generic lambda to build. A locale already set by a builder is kept; only an unset
        // one is filled in.
        if constexpr (!std::is_same_v<std::decay_t<decltype(chart)>, std::monostate>)
          if (!chart.locale) chart.locale = context.numberLocale();
      },
      description);
  return description;
}

QWidget* buildChart(const chart::TooltipBehavior& tooltipBehavior, std::shared_ptr<const DemoUsageModel> model,
                    const ChartPoints& data, const ChartContext& context, const ChartKey& key, bool isFullScreen,
                    const std::optional<ChartMapData>& mapData, qint64 notificationAlertId) {
  QWidget* widget = nullptr;
  // A null model skips the HTML branch and comes out of chartDescription as an empty description,
  // so it ends as the label with the unsupported text.
  if (model && isHtmlKind(model->basicWidgetId)) {
    widget = buildHTML(*model, key, isFullScreen);
  } else {
    chart::ChartDescription description =
        chartDescription(tooltipBehavior, model, data, context, isFullScreen, mapData, notificationAlertId);
    if (std::holds_alternative<std::monostate>(description)) {
      // The label, like the chart view below, is created without a parent, so the caller has to
      // place it in a layout or parent, or delete it.
      auto* label = new QLabel(kUnsupportedWidgetText);
      label->setAlignment(Qt::AlignCenter);
      label->setWordWrap(true);
      widget = label;
    } else {
      auto* view = new chart::ChartView;
      view->setChart(std::move(description));
      widget = view;
    }
  }
  // Both colour pairs are set because widget types differ in what they read: labels and plain
  // widgets use Window and WindowText, text views use Base and Text. The background also needs
  // autoFillBackground, since a plain child widget does not paint its Window colour by itself.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, context.theme.background);
  palette.setColor(QPalette::WindowText, context.theme.onBackground);
  palette.setColor(QPalette::Base, context.theme.background);
  palette.setColor(QPalette::Text, context.theme.onBackground);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  key.attach(widget);
  return widget;
}
