/*
 * Reads one row of "chart_data" into a DemoUsageModelData and lists the row's stored fields. Two
 * rules handle the loosely typed values: anyOr keeps whatever kind was received and fills in a
 * fallback, while chart_json::numberRule insists on a number or a text holding one. The text
 * members and the list have stricter handling of their own. DemoUsageModel calls fromJson for the
 * groups that keep plain rows.
 */
#include "app/data/model/chart/demo_usage_model_data.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"

// The explicit defaults, 0.0 or "", repeat the member initialisers in the class; keep the two in
// step. Entries without one, such as dailyValue and date, belong to members that have no
// initialiser either.
DemoUsageModelDataAdapter::DemoUsageModelDataAdapter()
    : RecordAdapter(kTypeId, "DemoUsageModelData",
                    {
                        defaultField(0, "dailyValue", &DemoUsageModelData::dailyValue),
                        defaultField(1, "dayTotal", &DemoUsageModelData::dayTotal),
                        defaultField(2, "nightTotal", &DemoUsageModelData::nightTotal),
                        defaultField(3, "avgDay", &DemoUsageModelData::avgDay),
                        defaultField(4, "avgDay2", &DemoUsageModelData::avgDay2),
                        defaultField(5, "date", &DemoUsageModelData::date),
                        defaultField(6, "areaDailyValue", &DemoUsageModelData::areaDailyValue, boxstore::Value(0.0)),
                        defaultField(7, "peopleCapacityDailyValue", &DemoUsageModelData::peopleCapacityDailyValue,
                                     boxstore::Value(0.0)),
                        defaultField(8, "name", &DemoUsageModelData::name, boxstore::Value("")),
                        defaultField(9, "value", &DemoUsageModelData::value, boxstore::Value(0.0)),
                        defaultField(10, "average", &DemoUsageModelData::average, boxstore::Value(0.0)),
                        defaultField(11, "xaxisTitle", &DemoUsageModelData::xaxisTitle, boxstore::Value("")),
                        defaultField(12, "yearMonth", &DemoUsageModelData::yearMonth, boxstore::Value("")),
                        defaultField(13, "valI", &DemoUsageModelData::valI),
                        defaultField(14, "name1", &DemoUsageModelData::name1),
                        defaultField(15, "name2", &DemoUsageModelData::name2),
                        defaultField(16, "value1", &DemoUsageModelData::value1, boxstore::Value(0.0)),
                        defaultField(17, "value2", &DemoUsageModelData::value2, boxstore::Value(0.0)),
                        defaultField(18, "value3", &DemoUsageModelData::value3, boxstore::Value(0.0)),
                    }) {}

namespace {

constexpr const char* kDemoUsageModelDataName = "DemoUsageModelData";

// The received value; the fallback when absent or null.
boxstore::Value anyOr(const nlohmann::ordered_json& map, const char* key, boxstore::Value fallback) {
  // Null covers the absent key too. A text is not converted: "12" under "daily_value" stays the
  // text "12", while numberRule would make it the number 12.0. Code that calculates with these
  // members has to check the kind first.
  const auto& v = chart_json::at(map, key);
  return v.is_null() ? fallback : json_fields::anyValue(v, kDemoUsageModelDataName, key);
}

}  // namespace

DemoUsageModelData DemoUsageModelData::fromJson(const nlohmann::ordered_json& map) {
  // Checked before any key is looked up, so a bare number or a list in place of a row fails with a
  // clear message.
  if (!map.is_object()) throw FormatError(QStringLiteral("DemoUsageModelData: a row must be a JSON object"));
  DemoUsageModelData r;
  // From here the five daily and average members become 0.0 when their key is absent, although a
  // default-constructed row leaves them without a value.
  r.dailyValue = anyOr(map, "daily_value", 0.0);
  r.dayTotal = anyOr(map, "day_total", 0.0);
  r.nightTotal = anyOr(map, "night_total", 0.0);
  r.avgDay = anyOr(map, "avg_day", 0.0);
  r.avgDay2 = anyOr(map, "avg_day_2", 0.0);
  const auto& date = chart_json::at(map, "date");
  // A date sent as an integer is turned into its digits, so 20240131 becomes the text "20240131"
  // and matches dates sent as text. Other kinds keep their form, and an absent date gives an empty
  // text.
  r.date = date.is_number_integer()
               ? boxstore::Value(chart_json::plainText(json_fields::anyValue(date, kDemoUsageModelDataName, "date")))
               : anyOr(map, "date", QString());
  r.areaDailyValue = anyOr(map, "area_daily_value", 0.0);
  r.peopleCapacityDailyValue = anyOr(map, "people_capacity_daily_value", 0.0);
  r.name = anyOr(map, "name", QString());
  // The value fields and the average go through the strict rule: "72.5" becomes 72.5, an integer
  // stays an integer, and a text that is no number throws and so rejects the row.
  r.value = chart_json::numberRule(map, "value", kDemoUsageModelDataName);
  r.average = chart_json::numberRule(map, "average", kDemoUsageModelDataName);
  r.xaxisTitle = anyOr(map, "xaxis_title", QString());
  r.yearMonth = anyOr(map, "year_month", QString());
  const auto& valI = chart_json::at(map, "val_i");
  // Only an array is converted, so toList() is called on a list alone. Any other kind, a single
  // number included, gives an empty list without an error.
  r.valI = valI.is_array() ? json_fields::anyValue(valI, kDemoUsageModelDataName, "val_i").toList() : boxstore::List{};
  // The two names must be text or null; a number here throws, while the key "name" above accepts
  // one.
  r.name1 = chart_json::text(map, "name1", kDemoUsageModelDataName);
  r.name2 = chart_json::text(map, "name2", kDemoUsageModelDataName);
  r.value1 = chart_json::numberRule(map, "value1", kDemoUsageModelDataName);
  r.value2 = chart_json::numberRule(map, "value2", kDemoUsageModelDataName);
  r.value3 = chart_json::numberRule(map, "value3", kDemoUsageModelDataName);
  return r;
}
