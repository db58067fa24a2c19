/*
 * Reads one value type option from JSON and lists its two fields for the record adapter, both as
 * nullable to match the optional members.
 */
#include "app/data/model/location/value_types_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

ValueTypesListAdapter::ValueTypesListAdapter()
    : RecordAdapter(kTypeId, "ValueTypesList",
                    {
                        nullableField(0, "id", &ValueTypesList::id),
                        nullableField(1, "vltTitle", &ValueTypesList::vltTitle),
                    }) {}

ValueTypesList ValueTypesList::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "ValueTypesList";
  json_fields::requireObject(map, kRecord);
  ValueTypesList r;
  // The id is a text here; one sent as a JSON number fails the reading.
  r.id = location_json::nullableText(map, "id", kRecord);
  r.vltTitle = location_json::nullableText(map, "vlt_title", kRecord);
  return r;
}
