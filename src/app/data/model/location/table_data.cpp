/*
 * Reads one row of the usage table from JSON and lists the row's fields for the record adapter.
 * The readings stay texts as sent; no arithmetic is done on them here.
 */
#include "app/data/model/location/table_data.h"

#include <nlohmann/json.hpp>
#include "app/data/model/shared/json_fields.h"

// datapointCount is the one field registered through defaultField; the others go through
// requiredField.
TableDataAdapter::TableDataAdapter()
    : RecordAdapter(kTypeId, "TableData",
                    {
                        requiredField(0, "clientName", &TableData::clientName),
                        requiredField(1, "startReading", &TableData::startReading),
                        requiredField(2, "lastReading", &TableData::lastReading),
                        requiredField(3, "totalReading", &TableData::totalReading),
                        defaultField(4, "datapointCount", &TableData::datapointCount),
                        requiredField(5, "meter", &TableData::meter),
                    }) {}

TableData TableData::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "TableData";
  json_fields::requireObject(map, kRecord);
  TableData r;
  r.clientName = json_fields::optionalText(map, "client_name", kRecord);
  r.startReading = json_fields::optionalText(map, "start_reading", kRecord);
  r.lastReading = json_fields::optionalText(map, "last_reading", kRecord);
  r.totalReading = json_fields::optionalText(map, "total_reading", kRecord);
  const auto count = map.find("datapoint_count");
  // The fallback is the text "0", not a number, while a sent count keeps its own kind, so users of
  // this field must accept both texts and numbers.
  r.datapointCount = count == map.end() || count->is_null() ? boxstore::Value("0")
                                                            : json_fields::anyValue(*count, kRecord, "datapoint_count");
  r.meter = json_fields::optionalInt(map, "meter", kRecord);
  return r;
}
