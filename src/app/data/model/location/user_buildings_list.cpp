/*
 * Reads one building option from JSON and lists its two fields for the record adapter, both as
 * nullable, so an absent id or name can be represented on either side.
 */
#include "app/data/model/location/user_buildings_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

UserBuildingsListAdapter::UserBuildingsListAdapter()
    : RecordAdapter(kTypeId, "UserBuildingsList",
                    {
                        nullableField(0, "buildingId", &UserBuildingsList::buildingId),
                        nullableField(1, "buildingName", &UserBuildingsList::buildingName),
                    }) {}

UserBuildingsList UserBuildingsList::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "UserBuildingsList";
  json_fields::requireObject(map, kRecord);
  UserBuildingsList r;
  // Absent stays distinct from an empty text here, unlike with optionalText, which gives "" for
  // both.
  r.buildingId = location_json::nullableText(map, "building_id", kRecord);
  r.buildingName = location_json::nullableText(map, "building_name", kRecord);
  return r;
}
