#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The structure summary of one building. Read strictly: a value of the wrong JSON type fails the reading.
class BuildingStructure {
 public:
  qint64 buildingId = 0;
  QString buildingName;
  QString buildingArea;
  qint64 towerCount = 0;
  QString towerArea;
  qint64 floorCount = 0;
  QString floorArea;
  qint64 roomCount = 0;
  QString roomArea;
  QString currentOwner;
  QString currentPropertyManager;
  qint64 buildingDeviceCount = 0;
  qint64 buildingTotalDeviceCount = 0;
  qint64 buildingTotalAccumulatedDeviceCount = 0;

  static BuildingStructure fromJson(const nlohmann::ordered_json& map);
};
