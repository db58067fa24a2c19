#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/location/room.h"

// The rooms of a floor.
class RoomInformation {
 public:
  QList<Room> rooms;

  // "space_list": empty when absent, null, "" or not a list.
  static RoomInformation fromJson(const nlohmann::ordered_json& map);
  static RoomInformation empty() { return {}; }
};
