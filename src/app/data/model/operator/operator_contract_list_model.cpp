/*
 * Reads the contract list; a body that is no object gives an empty list instead of failing.
 */
#include "app/data/model/operator/operator_contract_list_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/operator/operator_json.h"

OperatorContractListModel OperatorContractListModel::fromJson(const nlohmann::ordered_json& map) {
  return {operator_json::looseList<ContractList>(map, "contract_list", "OperatorContractListModel")};
}
