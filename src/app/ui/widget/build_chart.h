#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QList>
#include <QMap>
#include <QString>
#include <chart/interaction/tooltip_behavior.h>
#include <chart/view/chart_description.h>

#include "app/data/model/chart/chart_dynamic_sample_data.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/ui/widget/chart_context.h"
#include "app/ui/widget/chart_key.h"

class QWidget;

// The points a screen's answer reader built for the list-based kinds: ChartSampleData for
// chart1 to chart7 and chart29 to chart31, ChartDynamicSampleData for chart8; nothing else.
using ChartPoints = std::variant<std::monostate, QList<std::shared_ptr<ChartSampleData>>,
                                 QList<std::shared_ptr<ChartDynamicSampleData>>>;

// The context of a month-comparison chart: "building", "month1", "year1", "month2", "year2",
// "deviceId", "day".
using ChartMapData = QMap<QString, qint64>;

inline const QString kUnsupportedWidgetText = QStringLiteral("This app version does not support this widget.");

// The chart element of one payload, picked by its kind. The tooltip behaviour is used as
// given; the key is attached to the returned widget. Double taps go to context.actions.
QWidget* buildChart(const chart::TooltipBehavior& tooltipBehavior, std::shared_ptr<const DemoUsageModel> model,
                    const ChartPoints& data, const ChartContext& context, const ChartKey& key,
                    bool isFullScreen = false, const std::optional<ChartMapData>& mapData = std::nullopt,
                    qint64 notificationAlertId = 0);

// The chart description that buildChart shows, for the kinds drawn by the chart library;
// nothing for the HTML kinds, none and unknown kinds.
chart::ChartDescription chartDescription(const chart::TooltipBehavior& tooltipBehavior,
                                         std::shared_ptr<const DemoUsageModel> model, const ChartPoints& data,
                                         const ChartContext& context, bool isFullScreen = false,
                                         const std::optional<ChartMapData>& mapData = std::nullopt,
                                         qint64 notificationAlertId = 0);

// The series of a cartesian kind drawn over the caller's points; no series for other kinds.
std::vector<chart::CartesianSeries> selectChart(BasicWidgetId basicWidgetId,
                                                std::shared_ptr<const DemoUsageModel> model, const ChartPoints& data,
                                                const ChartContext& context, const std::optional<ChartMapData>& mapData,
                                                qint64 notificationAlertId);

// The Day and Night series names of a language: English, Dutch and German have their own,
// every other language the Arabic ones.
std::pair<QString, QString> dayNightNames(const QString& languageCode);

// A category text of a point's x: a text as it is, any other value in its plain text form,
// null as the empty text.
QString categoryText(const boxstore::Value& x);
