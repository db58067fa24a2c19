/*
 * Reads a titled table with a status flag and registers its four members for storage. fromJson
 * walks "table_data" once and stores every row twice, as a typed TableData and as a generic map,
 * so the two lists have equal length and order.
 */
#include "app/data/model/location/annual_power_usage_model.h"

#include <nlohmann/json.hpp>
#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

AnnualPowerUsageModelAdapter::AnnualPowerUsageModelAdapter()
    : RecordAdapter(kTypeId, "AnnualPowerUsageModel",
                    {
                        requiredField(0, "title", &AnnualPowerUsageModel::title),
                        requiredField(1, "tableData", &AnnualPowerUsageModel::tableData),
                        requiredField(2, "status", &AnnualPowerUsageModel::status),
                        defaultField(3, "tableDataUpdated", &AnnualPowerUsageModel::tableDataUpdated),
                    }) {}

AnnualPowerUsageModel AnnualPowerUsageModel::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireStorableDepth(map, "AnnualPowerUsageModel");
  constexpr const char* kRecord = "AnnualPowerUsageModel";
  json_fields::requireObject(map, kRecord);
  AnnualPowerUsageModel m;
  m.title = json_fields::optionalText(map, "title", kRecord);
  const auto rows = map.find("table_data");
  // An absent or null table leaves both lists empty; another value that is not a list fails.
  if (rows != map.end() && !rows->is_null()) {
    if (!rows->is_array()) location_json::fail(kRecord, "table_data", "must be a list");
    for (const auto& row : *rows) {
      // Index i in one list and index i in the other are the same row: two rows give two entries
      // in both. Keep the two appends together.
      m.tableData.append(std::make_shared<TableData>(TableData::fromJson(row)));
      m.tableDataUpdated.append(json_fields::anyValue(row, kRecord, "table_data").toMap());
    }
  }
  m.status = json_fields::optionalBool(map, "status", kRecord);
  return m;
}
