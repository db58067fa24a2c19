/*
 * Reads one room from a JSON object, key by key; a missing key leaves a zero or an empty text,
 * while a wrong type ends the call.
 */
#include "app/data/model/location/room.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

Room Room::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Room";
  json_fields::requireObject(map, kRecord);
  Room r;
  r.roomId = json_fields::optionalInt(map, "room_id", kRecord);
  r.roomName = json_fields::optionalText(map, "room_name", kRecord);
  r.roomArea = json_fields::optionalText(map, "room_area", kRecord);
  // The three device counts are independent keys: with only "room_device_count": 4 sent, the other
  // two are 0.
  r.roomDeviceCount = json_fields::optionalInt(map, "room_device_count", kRecord);
  r.roomTotalAccumulatedDeviceCount = json_fields::optionalInt(map, "room_total_accumulated_device_count", kRecord);
  r.roomAccumulatedDeviceCount = json_fields::optionalInt(map, "room_accumulated_device_count", kRecord);
  r.roomCurrentOwner = json_fields::optionalText(map, "room_current_owner", kRecord);
  r.roomCurrentPropertyManager = json_fields::optionalText(map, "room_current_property_manager", kRecord);
  return r;
}
