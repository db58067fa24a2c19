#pragma once

#include <memory>

#include <QList>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/operator/contract_list.h"

// The answer of "/operator-contract-list".
class OperatorContractListModel {
 public:
  QList<std::shared_ptr<ContractList>> contractList;

  // "contract_list" in order; empty when it is missing or not a list.
  static OperatorContractListModel fromJson(const nlohmann::ordered_json& map);
};
