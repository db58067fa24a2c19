#pragma once

#include <memory>

#include <QList>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/operator/report_list.h"

// The answer of "/operator-report-list".
class OperatorContractReportListModel {
 public:
  QList<std::shared_ptr<ReportList>> reportList;

  // "report_list" in order; empty when it is missing or not a list.
  static OperatorContractReportListModel fromJson(const nlohmann::ordered_json& map);
};
