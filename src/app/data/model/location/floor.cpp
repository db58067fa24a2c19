/*
 * Reads one floor with its rooms, areas, device counts and people in charge from a flat JSON
 * object. FloorInformation calls it for the elements of its list, so an error thrown here fails
 * that whole list too.
 */
#include "app/data/model/location/floor.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

Floor Floor::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Floor";
  json_fields::requireObject(map, kRecord);
  Floor r;
  r.floorId = json_fields::optionalInt(map, "floor_id", kRecord);
  r.floorName = json_fields::optionalText(map, "floor_name", kRecord);
  r.roomCount = json_fields::optionalInt(map, "room_count", kRecord);
  // Areas are kept as sent, in text form, while the counts around them are integers.
  r.roomArea = json_fields::optionalText(map, "room_area", kRecord);
  r.floorArea = json_fields::optionalText(map, "floor_area", kRecord);
  // Four separate device counts follow under similar keys; match key and member with care, since a
  // swap would still compile and read.
  r.floorDeviceCount = json_fields::optionalInt(map, "floor_device_count", kRecord);
  r.floorTotalDeviceCount = json_fields::optionalInt(map, "floor_total_device_count", kRecord);
  r.floorTotalAccumulatedDeviceCount = json_fields::optionalInt(map, "floor_total_accumulated_device_count", kRecord);
  r.floorAccumulatedDeviceCount = json_fields::optionalInt(map, "floor_accumulated_device_count", kRecord);
  r.floorCurrentOwner = json_fields::optionalText(map, "floor_current_owner", kRecord);
  r.floorCurrentPropertyManager = json_fields::optionalText(map, "floor_current_property_manager", kRecord);
  return r;
}
