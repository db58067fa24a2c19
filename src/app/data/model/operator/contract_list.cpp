/*
 * Reads one contract from a JSON object, which must be an object even though both of its keys may
 * be missing.
 */
#include "app/data/model/operator/contract_list.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

ContractList ContractList::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireObject(map, "ContractList");
  ContractList contract;
  contract.contractsId = json_fields::optionalInt(map, "contracts_id", "ContractList");
  contract.contractsName = json_fields::optionalText(map, "contracts_name", "ContractList");
  return contract;
}
