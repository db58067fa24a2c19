/*
 * Reads a total and its unit as required texts; the braces fill MeterData by position, so their
 * order matters.
 */
#include "app/data/model/dashboard/meter_data.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

MeterData MeterData::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "MeterData";
  json_fields::requireObject(map, kRecord);
  return {json_fields::requiredText(map, "total", kRecord), json_fields::requiredText(map, "value_unit", kRecord)};
}
