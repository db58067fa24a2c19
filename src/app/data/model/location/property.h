#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A property of a building. Read strictly: a value of the wrong JSON type fails the reading.
class Property {
 public:
  qint64 propertyId = 0;
  QString propertyName;
  QString propertyArea;
  qint64 propertyDeviceCount = 0;
  qint64 propertyTotalAccumulatedDeviceCount = 0;

  static Property fromJson(const nlohmann::ordered_json& map);
};
