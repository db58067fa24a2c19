#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A contract of the operator reports.
class ContractList {
 public:
  qint64 contractsId = 0;
  QString contractsName;

  // 0 and "" when missing or null; a value of another JSON type fails.
  static ContractList fromJson(const nlohmann::ordered_json& map);
  bool operator==(const ContractList&) const = default;
};
