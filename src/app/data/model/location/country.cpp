/*
 * Reads one country and fills in its coordinates by name when they did not come with it.
 * createAsyncFromJson parses at once, then picks one of two coroutines, so callers get the same
 * task type either way.
 */
#include "app/data/model/location/country.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"
#include "helpers/functions.h"

namespace {

// Owns its country by value across the lookup.
QCoro::Task<Country> withLookedUpCoordinates(Country country) {
  const QMap<QString, QString> found = co_await getCoordinatesFromCountry(country.countryName);
  // Replaces both coordinates even if one had come: latitude "48.1" with an empty longitude loses
  // the "48.1". A key missing from the result gives an empty text.
  country.latitude = found.value(QStringLiteral("latitude"));
  country.longitude = found.value(QStringLiteral("longitude"));
  co_return country;
}

// Wraps a finished country in a task without waiting for anything.
QCoro::Task<Country> readyCountry(Country country) { co_return country; }

}  // namespace

QCoro::Task<Country> Country::createAsyncFromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Country";
  json_fields::requireObject(map, kRecord);
  Country c;
  c.countryName = json_fields::optionalText(map, "country_name", kRecord);
  c.latitude = json_fields::optionalText(map, "latitude", kRecord);
  c.longitude = json_fields::optionalText(map, "longitude", kRecord);
  c.buildingCount = location_json::lenientCount(map, "building_count");
  // One empty coordinate is enough to start the lookup.
  if (c.latitude.isEmpty() || c.longitude.isEmpty()) return withLookedUpCoordinates(std::move(c));
  return readyCountry(std::move(c));
}
