#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/location/floor.h"

// The floors of a tower.
class FloorInformation {
 public:
  QList<Floor> floors;

  // "space_list": empty when absent, null, "" or not a list.
  static FloorInformation fromJson(const nlohmann::ordered_json& map);
  static FloorInformation empty() { return {}; }
};
