#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/location/tower.h"

// The towers of a building.
class TowerInformation {
 public:
  QList<Tower> towers;

  // "space_list": empty when absent, null, "" or not a list.
  static TowerInformation fromJson(const nlohmann::ordered_json& map);
  static TowerInformation empty() { return {}; }
};
