/*
 * Reads a drill-down answer into typed rows and raw rows side by side, and lists the stored fields
 * for the adapter. The typed pass runs first because it rejects elements that are not objects,
 * which the raw pass relies on. The ids come from the caller, not from the answer.
 */
#include "app/data/model/operator/report_drill_down_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

#include "app/data/model/operator/operator_json.h"

// The names are the members' own, not the JSON keys: "reportName" here, "report_name" in the
// answer.
ReportDrillDownModelAdapter::ReportDrillDownModelAdapter()
    : RecordAdapter(kTypeId, "ReportDrillDownModel",
                    {
                        defaultField(0, "status", &ReportDrillDownModel::status),
                        defaultField(1, "date", &ReportDrillDownModel::date),
                        defaultField(2, "reportName", &ReportDrillDownModel::reportName),
                        defaultField(3, "tableData", &ReportDrillDownModel::tableData),
                        defaultField(4, "tableDataUpdated", &ReportDrillDownModel::tableDataUpdated),
                        defaultField(5, "contractsId", &ReportDrillDownModel::contractsId),
                        defaultField(6, "reportId", &ReportDrillDownModel::reportId),
                    }) {}

ReportDrillDownModel ReportDrillDownModel::fromJson(const nlohmann::ordered_json& map, qint64 contractId,
                                                    qint64 reportId) {
  json_fields::requireStorableDepth(map, "ReportDrillDownModel");
  constexpr const char* kRecord = "ReportDrillDownModel";
  json_fields::requireObject(map, kRecord);
  ReportDrillDownModel model;
  model.status = json_fields::optionalBool(map, "status", kRecord);
  model.date = json_fields::optionalText(map, "date", kRecord);
  model.reportName = json_fields::optionalText(map, "report_name", kRecord);
  // Has to run before the loop below, where toMap is called without a check of its own.
  model.tableData = operator_json::looseList<TableData>(map, "table_data", kRecord);
  // Every element is an object by now: the rows as the server sent them, keys in its order.
  if (const auto it = map.find("table_data"); it != map.end() && it->is_array()) {
    model.tableDataUpdated.reserve(qsizetype(it->size()));
    // Whole objects are converted without picking keys, so a column that TableData has no member
    // for is still kept.
    for (const auto& row : *it)
      model.tableDataUpdated.append(json_fields::anyValue(row, kRecord, "table_data").toMap());
  }
  model.contractsId = contractId;
  model.reportId = reportId;
  return model;
}
