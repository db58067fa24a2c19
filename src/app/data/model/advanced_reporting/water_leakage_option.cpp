/*
 * Reads the id and name common to all filter levels; OptionOf calls it with its level's kRecord,
 * which is handed to every check.
 */
#include "app/data/model/advanced_reporting/water_leakage_option.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

namespace water_leakage {

Option Option::read(const nlohmann::ordered_json& map, const char* record) {
  json_fields::requireObject(map, record);
  Option option;
  option.id = json_fields::optionalText(map, "id", record);
  option.name = json_fields::optionalText(map, "name", record, QStringLiteral("unknown"));
  return option;
}

}  // namespace water_leakage
