/*
 * Reads one year option from JSON and lists its single nullable field for the record adapter.
 */
#include "app/data/model/location/year_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

YearListAdapter::YearListAdapter()
    : RecordAdapter(kTypeId, "YearList",
                    {
                        nullableField(0, "id", &YearList::id),
                    }) {}

YearList YearList::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "YearList";
  json_fields::requireObject(map, kRecord);
  YearList r;
  // The year must come as a text: "2024" is read, the number 2024 fails.
  r.id = location_json::nullableText(map, "id", kRecord);
  return r;
}
