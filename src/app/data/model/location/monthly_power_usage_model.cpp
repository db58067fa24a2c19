/*
 * Turns the monthly power usage reply into a model holding the title, the table rows and the chart
 * payloads, and lists the model's fields for the record adapter. While the payloads are read, a
 * point list is derived from each one. Both chart lists grow by one per payload, so the same index
 * in chartData and chartSampleData belongs to the same chart.
 */
#include "app/data/model/location/monthly_power_usage_model.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "app/data/model/shared/json_fields.h"

MonthlyPowerUsageModelAdapter::MonthlyPowerUsageModelAdapter()
    : RecordAdapter(kTypeId, "MonthlyPowerUsageModel",
                    {
                        requiredField(0, "title", &MonthlyPowerUsageModel::title),
                        requiredField(1, "status", &MonthlyPowerUsageModel::status),
                        defaultField(2, "tableData", &MonthlyPowerUsageModel::tableData),
                        defaultField(3, "isChartData", &MonthlyPowerUsageModel::isChartData),
                        defaultField(4, "chartData", &MonthlyPowerUsageModel::chartData),
                        defaultField(5, "chartSampleData", &MonthlyPowerUsageModel::chartSampleData),
                    }) {}

namespace {

// The comparison points of a chart30 payload: x the row's label, y the first month's value, the
// second series the other month's, with both dates.
QList<std::shared_ptr<ChartSampleData>> comparisonPoints(const DemoUsageModel& payload) {
  QList<std::shared_ptr<ChartSampleData>> points;
  // Any other widget gives an empty list, which the caller still appends so that the indexes stay
  // aligned.
  if (payload.basicWidgetId != BasicWidgetId::chart30) return points;
  for (const auto& row : payload.rows) {
    auto point = std::make_shared<ChartSampleData>();
    point->x = row->xaxisTitle;
    // A value that is no number leaves y at its default; the point is kept with its label.
    if (row->value.isNumber()) point->y = row->value.toNumber();
    if (row->average.isNumber()) point->secondSeriesYValue = row->average.toNumber();
    point->name1 = row->name1;
    point->name2 = row->name2;
    points.append(point);
  }
  return points;
}

}  // namespace

MonthlyPowerUsageModel MonthlyPowerUsageModel::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "MonthlyPowerUsageModel";
  json_fields::requireObject(map, kRecord);
  MonthlyPowerUsageModel m;
  m.title = json_fields::optionalText(map, "title", kRecord);
  const auto rows = map.find("table_data");
  // One row that is no object drops the whole table: [{...}, 5] gives no rows, not one.
  if (rows != map.end() && rows->is_array() &&
      std::all_of(rows->begin(), rows->end(), [](const auto& row) { return row.is_object(); })) {
    for (const auto& row : *rows) m.tableData.append(json_fields::anyValue(row, kRecord, "table_data").toMap());
  }
  m.isChartData = json_fields::optionalBool(map, "is_chart_data", kRecord);
  const auto charts = map.find("chart_data");
  // The is_string test must come before get, which throws on any other JSON type.
  const bool noCharts =
      charts == map.end() || charts->is_null() || (charts->is_string() && charts->get<std::string>().empty());
  if (m.isChartData && !noCharts) {
    // A lone object becomes a list of one, so the loop below handles both shapes.
    const nlohmann::ordered_json payloads = charts->is_array() ? *charts : nlohmann::ordered_json::array({*charts});
    for (const auto& element : payloads) {
      auto payload =
          std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(json_fields::requireObject(element, kRecord)));
      m.chartSampleData.append(comparisonPoints(*payload));
      m.chartData.append(payload);
    }
  }
  m.status = json_fields::optionalBool(map, "status", kRecord);
  return m;
}
