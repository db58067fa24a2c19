#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "app/data/model/location/building.h"
#include "app/data/model/location/city.h"
#include "app/data/model/location/country.h"

// The map list: buildings, cities and countries with their coordinates.
class BuildingListData {
 public:
  QList<Building> buildings;
  QList<City> cities;
  QList<Country> countries;

  // "buildings", "cities" and "countries" must be lists. Reads everything at once (throwing
  // FormatError), starts every country's lookup, and completes when the last one has,
  // keeping the answer's order.
  static QCoro::Task<BuildingListData> createAsyncFromJson(const nlohmann::ordered_json& map);
};
