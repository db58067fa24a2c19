/*
 * Turns the "chart_data" of a report answer into chart payloads and the points drawn from them,
 * and reads two enums by index. read is the entry point: it normalizes the value to a list, parses
 * each element to a DemoUsageModel and lets reportPointsOf pick the row columns that suit the
 * payload's widget kind. The output lists are appended to, not cleared, and grow in step.
 */
#include "app/data/model/dashboard/report_chart_json.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/chart/demo_usage_model_data.h"
#include "app/data/model/shared/format_error.h"
#include "helpers/time_functions.h"

namespace {

using Json = nlohmann::ordered_json;

// A row value as a chart y: numbers as they are, texts that hold a number, else no value.
std::optional<double> reportNumberOf(const boxstore::Value& value) {
  // A number is taken directly; a text such as "12.5" goes through parseDecimal. Any other kind
  // leaves the point without a y value.
  if (value.isNumber()) return value.toNumber();
  if (value.kind() == boxstore::Value::Kind::Text) return chart_json::parseDecimal(value.toText());
  return std::nullopt;
}

// getDate works on text, so a value of another kind is first written out by plainText.
QString reportDateOf(const boxstore::Value& value) {
  return getDate(value.kind() == boxstore::Value::Kind::Text ? value.toText() : chart_json::plainText(value));
}

// Makes one point per row, in row order. Charts 3 to 6 fill only y; charts 1 and 2 put the day
// total in y and the night total in yValue. A row with dayTotal 5 and nightTotal 3 gives y 5 and
// yValue 3 for chart1.
QList<std::shared_ptr<ChartSampleData>> reportPointsOf(const DemoUsageModel& payload,
                                                       report_chart_json::PointTable table) {
  const bool header = table == report_chart_json::PointTable::header;
  QList<std::shared_ptr<ChartSampleData>> points;
  for (const auto& row : payload.rows) {
    auto p = std::make_shared<ChartSampleData>();
    p->x = reportDateOf(row->date);
    switch (payload.basicWidgetId) {
      case BasicWidgetId::chart3:
      case BasicWidgetId::chart4:
      case BasicWidgetId::chart5: p->y = reportNumberOf(row->dailyValue); break;
      case BasicWidgetId::chart6:
        p->y = reportNumberOf(header ? row->areaDailyValue : row->peopleCapacityDailyValue);
        break;
      case BasicWidgetId::chart1:
      case BasicWidgetId::chart2:
        p->y = reportNumberOf(row->dayTotal);
        p->yValue = reportNumberOf(row->nightTotal);
        break;
      default:
        // For a header the first row of such a kind ends the whole function with an empty list,
        // while a report falls back to the day and night totals.
        if (header) return {};
        p->y = reportNumberOf(row->dayTotal);
        p->yValue = reportNumberOf(row->nightTotal);
        break;
    }
    points.append(std::move(p));
  }
  return points;
}

// Maps an integer to the enumerator with that index. N is the number of enumerators, so the valid
// range is 0 to N - 1: with N = 4, index 3 is accepted, while 4 and -1 give none.
template <class E, size_t N>
E enumAt(const Json& map, const char* key, const char* record) {
  const auto it = map.find(key);
  if (it == map.end()) return E::none;
  if (it->is_null()) return E::none;  // null reads as index 0
  if (!it->is_number_integer())
    throw FormatError(QStringLiteral("%1: \"%2\" must be an integer").arg(QLatin1String(record), QLatin1String(key)));
  const qint64 index = it->get<qint64>();
  return index >= 0 && index < qint64(N) ? E(index) : E::none;
}

}  // namespace

namespace report_chart_json {

void read(const Json& map, bool isChartData, PointTable table, const char* record,
          QList<std::shared_ptr<DemoUsageModel>>& chartData,
          QList<QList<std::shared_ptr<ChartSampleData>>>& chartSampleData) {
  const Json& value = chart_json::at(map, "chart_data");
  if (!isChartData || value.is_null() || (value.is_string() && value.get<std::string>().empty())) return;
  // Json::array forces an array around the single value, so the loop below handles one payload and
  // many alike.
  const Json payloads = value.is_array() ? value : Json::array({value});
  for (const Json& element : payloads) {
    // A bad element throws after the earlier ones have been appended, so the caller's lists may be
    // partly filled by then.
    if (!element.is_object())
      throw FormatError(
          QStringLiteral("%1: a \"chart_data\" element must be a JSON object").arg(QLatin1String(record)));
    auto payload = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(element));
    // The points must be built before the payload is moved into chartData, since the move leaves
    // the pointer null. An empty point list is appended too, which keeps both lists at equal
    // length and index i of one matched to index i of the other.
    chartSampleData.append(reportPointsOf(*payload, table));
    chartData.append(std::move(payload));
  }
}

FrequencySpecialType frequencySpecialType(const Json& map, const char* key, const char* record) {
  // N comes from the enum's name table, so the accepted range follows the size of that table.
  return enumAt<FrequencySpecialType, EnumNames<FrequencySpecialType>::values.size()>(map, key, record);
}

FrequencyTypeId frequencyTypeId(const Json& map, const char* key, const char* record) {
  return enumAt<FrequencyTypeId, EnumNames<FrequencyTypeId>::values.size()>(map, key, record);
}

}  // namespace report_chart_json
