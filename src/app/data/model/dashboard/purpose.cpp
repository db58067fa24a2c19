/*
 * Reads one purpose from a JSON object, turning its id from text into a number and leaving the
 * name as text.
 */
#include "app/data/model/dashboard/purpose.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

Purpose Purpose::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Purpose";
  json_fields::requireObject(map, kRecord);
  Purpose purpose;
  if (const auto id = location_json::nullableText(map, "purpose_id", kRecord)) {
    bool ok = !id->isEmpty() && std::all_of(id->cbegin(), id->cend(), [](QChar c) { return c.isDigit(); });
    // The digit test alone does not bound the length: "42" gives 42, "" and "-1" fail the test,
    // and a text of 20 nines passes it but overflows toLongLong, which clears ok.
    if (ok) purpose.purposeId = id->toLongLong(&ok);
    if (!ok) location_json::fail(kRecord, "purpose_id", "must be a text of decimal digits");
  }
  purpose.purposeName = json_fields::optionalText(map, "purpose_name", kRecord);
  return purpose;
}
