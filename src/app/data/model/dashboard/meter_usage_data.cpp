/*
 * Turns the meters-period answer into two lists of named totals. fromJson insists on an object,
 * reads the status and passes each of the two keys to parseMeterDataOf, which walks the entries in
 * answer order.
 */
#include "app/data/model/dashboard/meter_usage_data.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/shared/json_fields.h"

namespace {

MeterUsageData::MeterMap parseMeterDataOf(const nlohmann::ordered_json& map, const char* key) {
  MeterUsageData::MeterMap meters;
  const auto& object = chart_json::at(map, key);
  if (!object.is_object()) return meters;
  for (const auto& [name, value] : object.items())
    meters.append({QString::fromStdString(name), MeterData::fromJson(value)});
  return meters;
}

}  // namespace

MeterUsageData MeterUsageData::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "MeterUsageData";
  json_fields::requireObject(map, kRecord);
  MeterUsageData data;
  data.status = json_fields::optionalBool(map, "status", kRecord);
  // The braces wrap the returned map in a one-element list, so an empty map still leaves a list of
  // length one.
  data.totalUsage = {parseMeterDataOf(map, "total_usage")};
  data.totalUsageByArea = {parseMeterDataOf(map, "total_usage_by_area")};
  return data;
}
