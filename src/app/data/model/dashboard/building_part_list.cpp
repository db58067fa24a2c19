/*
 * Checks that the answer is an object, then reads its "building_part_list" into Purpose entries
 * through the shared list reader.
 */
#include "app/data/model/dashboard/building_part_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

BuildingPartList BuildingPartList::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "BuildingPartList";
  json_fields::requireObject(map, kRecord);
  return {location_json::listKey<Purpose>(map, "building_part_list", kRecord)};
}
