#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A city of the map list; it never gets a coordinate lookup.
class City {
 public:
  QString cityName;
  QString countryName;
  QString latitude;
  QString longitude;
  qint64 buildingCount = 0;

  static City fromJson(const nlohmann::ordered_json& map);
};
