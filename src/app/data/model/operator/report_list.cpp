/*
 * Reads one report entry from its "report_id" and "report_name" keys, after insisting that the
 * entry is a JSON object.
 */
#include "app/data/model/operator/report_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

ReportList ReportList::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireObject(map, "ReportList");
  ReportList report;
  report.reportId = json_fields::optionalInt(map, "report_id", "ReportList");
  report.reportName = json_fields::optionalText(map, "report_name", "ReportList");
  return report;
}
