#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/dashboard/purpose.h"

// The answer of the building-part and general-distribution lists.
class BuildingPartList {
 public:
  QList<Purpose> buildingPart;

  // "building_part_list": empty when absent, null, "" or not a list.
  static BuildingPartList fromJson(const nlohmann::ordered_json& map);
};
