/*
 * Reads one city from a JSON object; its texts are strict about type, its count is not.
 */
#include "app/data/model/location/city.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

City City::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "City";
  json_fields::requireObject(map, kRecord);
  City c;
  c.cityName = json_fields::optionalText(map, "city_name", kRecord);
  c.countryName = json_fields::optionalText(map, "country_name", kRecord);
  c.latitude = json_fields::optionalText(map, "latitude", kRecord);
  c.longitude = json_fields::optionalText(map, "longitude", kRecord);
  // Both 12 and "12" give 12, while 1.5 or "many" gives 0, so a bad count does not reject the
  // city.
  c.buildingCount = location_json::lenientCount(map, "building_count");
  return c;
}
