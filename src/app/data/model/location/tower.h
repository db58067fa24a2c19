#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A tower of a building. Read strictly: a value of the wrong JSON type fails the reading.
class Tower {
 public:
  qint64 towerId = 0;
  QString towerName;
  qint64 floorCount = 0;
  QString floorArea;
  qint64 roomCount = 0;
  QString roomArea;
  QString towerArea;
  qint64 towerDeviceCount = 0;
  qint64 towerTotalDeviceCount = 0;
  qint64 towerTotalAccumulatedDeviceCount = 0;
  qint64 towerAccumulatedDeviceCount = 0;
  QString towerCurrentOwner;
  QString towerCurrentPropertyManager;

  static Tower fromJson(const nlohmann::ordered_json& map);
};
