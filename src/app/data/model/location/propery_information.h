#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/location/property.h"

// The properties of a building.
class ProperyInformation {
 public:
  QList<Property> properties;

  // "property_list": empty when absent, null, "" or not a list.
  static ProperyInformation fromJson(const nlohmann::ordered_json& map);
  static ProperyInformation empty() { return {}; }
};
