#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A building of the map list; one without coordinates reads "0" and "0".
class Building {
 public:
  qint64 buildingId = 0;
  QString buildingName;
  QString latitude = QStringLiteral("0");
  QString longitude = QStringLiteral("0");
  QString cityName;
  QString countryName;

  static Building fromJson(const nlohmann::ordered_json& map);
};
