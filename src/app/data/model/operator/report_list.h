#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A report of an operator contract.
class ReportList {
 public:
  qint64 reportId = 0;
  QString reportName;

  // 0 and "" when missing or null; a value of another JSON type fails.
  static ReportList fromJson(const nlohmann::ordered_json& map);
  bool operator==(const ReportList&) const = default;
};
