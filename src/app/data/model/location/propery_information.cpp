/*
 * Reads "property_list" into Property values; the body must be an object even though the key
 * itself may be missing.
 */
#include "app/data/model/location/propery_information.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

ProperyInformation ProperyInformation::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "ProperyInformation";
  json_fields::requireObject(map, kRecord);
  return {location_json::listKey<Property>(map, "property_list", kRecord)};
}
