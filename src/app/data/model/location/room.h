#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A room of a floor. Read strictly: a value of the wrong JSON type fails the reading.
class Room {
 public:
  qint64 roomId = 0;
  QString roomName;
  QString roomArea;
  qint64 roomDeviceCount = 0;
  qint64 roomTotalAccumulatedDeviceCount = 0;
  qint64 roomAccumulatedDeviceCount = 0;
  QString roomCurrentOwner;
  QString roomCurrentPropertyManager;

  static Room fromJson(const nlohmann::ordered_json& map);
};
