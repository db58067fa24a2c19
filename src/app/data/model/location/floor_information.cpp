/*
 * Wraps the list under "space_list" as the floors of a tower.
 */
#include "app/data/model/location/floor_information.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

FloorInformation FloorInformation::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "FloorInformation";
  json_fields::requireObject(map, kRecord);
  // A missing list gives no floors, but one element that is not an object throws.
  return {location_json::listKey<Floor>(map, "space_list", kRecord)};
}
