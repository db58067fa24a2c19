/*
 * Reads "space_list" into Room values; the body must be an object even though the key itself may
 * be missing.
 */
#include "app/data/model/location/room_information.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

RoomInformation RoomInformation::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "RoomInformation";
  json_fields::requireObject(map, kRecord);
  return {location_json::listKey<Room>(map, "space_list", kRecord)};
}
