#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A floor of a tower. Read strictly: a value of the wrong JSON type fails the reading.
class Floor {
 public:
  qint64 floorId = 0;
  QString floorName;
  qint64 roomCount = 0;
  QString roomArea;
  QString floorArea;
  qint64 floorDeviceCount = 0;
  qint64 floorTotalDeviceCount = 0;
  qint64 floorTotalAccumulatedDeviceCount = 0;
  qint64 floorAccumulatedDeviceCount = 0;
  QString floorCurrentOwner;
  QString floorCurrentPropertyManager;

  static Floor fromJson(const nlohmann::ordered_json& map);
};
