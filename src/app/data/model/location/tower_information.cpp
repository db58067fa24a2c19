/*
 * Reads "space_list", the same key the room answer uses, into Tower values; the body must be an
 * object.
 */
#include "app/data/model/location/tower_information.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

TowerInformation TowerInformation::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "TowerInformation";
  json_fields::requireObject(map, kRecord);
  return {location_json::listKey<Tower>(map, "space_list", kRecord)};
}
