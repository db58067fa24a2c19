/*
 * Reads one property from a JSON object, key by key; the first value of the wrong type ends the
 * call, so no partly filled property is returned.
 */
#include "app/data/model/location/property.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

Property Property::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Property";
  json_fields::requireObject(map, kRecord);
  Property r;
  r.propertyId = json_fields::optionalInt(map, "property_id", kRecord);
  r.propertyName = json_fields::optionalText(map, "property_name", kRecord);
  r.propertyArea = json_fields::optionalText(map, "property_area", kRecord);
  // Both counts come from their own keys and are not checked against each other.
  r.propertyDeviceCount = json_fields::optionalInt(map, "property_device_count", kRecord);
  r.propertyTotalAccumulatedDeviceCount =
      json_fields::optionalInt(map, "property_total_accumulated_device_count", kRecord);
  return r;
}
