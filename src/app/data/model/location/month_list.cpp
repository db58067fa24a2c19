/*
 * Reads a month option of two nullable texts; the adapter describes just one of them.
 */
#include "app/data/model/location/month_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

// Lists id alone, so a record filled from these fields has no name until fromJson or other code
// sets it.
MonthListAdapter::MonthListAdapter()
    : RecordAdapter(kTypeId, "MonthList",
                    {
                        nullableField(0, "id", &MonthList::id),
                    }) {}

MonthList MonthList::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "MonthList";
  json_fields::requireObject(map, kRecord);
  MonthList r;
  r.id = location_json::nullableText(map, "id", kRecord);
  r.name = location_json::nullableText(map, "name", kRecord);
  return r;
}
