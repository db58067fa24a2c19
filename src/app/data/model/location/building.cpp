/*
 * Reads one building from a JSON object, putting fallbacks in place of missing keys.
 */
#include "app/data/model/location/building.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

Building Building::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Building";
  json_fields::requireObject(map, kRecord);
  Building b;
  // The id comes as a text; one that is not a whole number reads 0.
  b.buildingId = json_fields::optionalText(map, "building_id", kRecord, QStringLiteral("0")).toLongLong();
  b.buildingName = json_fields::optionalText(map, "building_name", kRecord);
  // Coordinates stay text and are not parsed or range-checked here. A missing latitude and a sent
  // "0" look the same afterwards.
  b.latitude = json_fields::optionalText(map, "latitude", kRecord, QStringLiteral("0"));
  b.longitude = json_fields::optionalText(map, "longitude", kRecord, QStringLiteral("0"));
  b.cityName = json_fields::optionalText(map, "city_name", kRecord);
  b.countryName = json_fields::optionalText(map, "country_name", kRecord);
  return b;
}
