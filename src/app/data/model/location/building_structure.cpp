/*
 * Reads a flat summary of one building, from its towers down to its rooms, with its device totals.
 * fromJson checks the shape, then copies key after key into a local record that is returned when
 * all reads have passed.
 */
#include "app/data/model/location/building_structure.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

BuildingStructure BuildingStructure::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "BuildingStructure";
  // Comes first so that the reads below can take map as an object with keys.
  json_fields::requireObject(map, kRecord);
  BuildingStructure r;
  r.buildingId = json_fields::optionalInt(map, "building_id", kRecord);
  r.buildingName = json_fields::optionalText(map, "building_name", kRecord);
  // Areas are texts and counts are integers throughout this record; an area is passed on as sent,
  // with no number or unit taken from it.
  r.buildingArea = json_fields::optionalText(map, "building_area", kRecord);
  r.towerCount = json_fields::optionalInt(map, "tower_count", kRecord);
  r.towerArea = json_fields::optionalText(map, "tower_area", kRecord);
  r.floorCount = json_fields::optionalInt(map, "floor_count", kRecord);
  r.floorArea = json_fields::optionalText(map, "floor_area", kRecord);
  r.roomCount = json_fields::optionalInt(map, "room_count", kRecord);
  r.roomArea = json_fields::optionalText(map, "room_area", kRecord);
  r.currentOwner = json_fields::optionalText(map, "current_owner", kRecord);
  r.currentPropertyManager = json_fields::optionalText(map, "current_property_manager", kRecord);
  // The three device counts are read independently; nothing here checks one against another or
  // adds them up.
  r.buildingDeviceCount = json_fields::optionalInt(map, "building_device_count", kRecord);
  r.buildingTotalDeviceCount = json_fields::optionalInt(map, "building_total_device_count", kRecord);
  r.buildingTotalAccumulatedDeviceCount =
      json_fields::optionalInt(map, "building_total_accumulated_device_count", kRecord);
  return r;
}
