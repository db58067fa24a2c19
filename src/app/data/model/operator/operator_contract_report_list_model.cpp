/*
 * Reads the report list; a body that is no object gives an empty list, but a non-object element
 * fails.
 */
#include "app/data/model/operator/operator_contract_report_list_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/operator/operator_json.h"

OperatorContractReportListModel OperatorContractReportListModel::fromJson(const nlohmann::ordered_json& map) {
  return {operator_json::looseList<ReportList>(map, "report_list", "OperatorContractReportListModel")};
}
