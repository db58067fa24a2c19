/*
 * Reads one tower from a JSON object, key by key. Areas are kept as texts and counts as integers,
 * and the first value of the wrong type ends the call, so no partly filled tower is returned.
 */
#include "app/data/model/location/tower.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

Tower Tower::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Tower";
  json_fields::requireObject(map, kRecord);
  Tower r;
  r.towerId = json_fields::optionalInt(map, "tower_id", kRecord);
  r.towerName = json_fields::optionalText(map, "tower_name", kRecord);
  // Taken as sent, not counted from any list of floors or rooms.
  r.floorCount = json_fields::optionalInt(map, "floor_count", kRecord);
  r.floorArea = json_fields::optionalText(map, "floor_area", kRecord);
  r.roomCount = json_fields::optionalInt(map, "room_count", kRecord);
  r.roomArea = json_fields::optionalText(map, "room_area", kRecord);
  r.towerArea = json_fields::optionalText(map, "tower_area", kRecord);
  // Four device counts come from four separate keys; none is summed from the others, so one
  // missing key leaves only its own count at 0.
  r.towerDeviceCount = json_fields::optionalInt(map, "tower_device_count", kRecord);
  r.towerTotalDeviceCount = json_fields::optionalInt(map, "tower_total_device_count", kRecord);
  r.towerTotalAccumulatedDeviceCount = json_fields::optionalInt(map, "tower_total_accumulated_device_count", kRecord);
  r.towerAccumulatedDeviceCount = json_fields::optionalInt(map, "tower_accumulated_device_count", kRecord);
  r.towerCurrentOwner = json_fields::optionalText(map, "tower_current_owner", kRecord);
  r.towerCurrentPropertyManager = json_fields::optionalText(map, "tower_current_property_manager", kRecord);
  return r;
}
