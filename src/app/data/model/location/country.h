#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

// A country of the map list.
class Country {
 public:
  QString countryName;
  QString latitude;
  QString longitude;
  qint64 buildingCount = 0;

  // Reads the fields at once (throwing FormatError for a wrong type); the returned task
  // completes at once when both coordinates came, else after the lookup of the country's name
  // (getCoordinatesFromCountry), which may leave both empty.
  static QCoro::Task<Country> createAsyncFromJson(const nlohmann::ordered_json& map);
};
