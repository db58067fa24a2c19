/*
 * Reads three lists from one JSON object and completes once the countries have their coordinates.
 * createAsyncFromJson does the parsing in an ordinary function, then hands the data and the
 * started tasks to the coroutine awaitCountries.
 */
#include "app/data/model/location/building_list_data.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

namespace {

constexpr const char* kBuildingListRecord = "BuildingListData";

// Null fails like an absent key, but an empty list passes. The result refers into map, so it lives
// no longer than map does.
const nlohmann::ordered_json& requiredListOfMap(const nlohmann::ordered_json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_array()) location_json::fail(kBuildingListRecord, key, "must be a list");
  return *it;
}

// Owns the read lists and the running lookups by value until the last lookup completes.
QCoro::Task<BuildingListData> awaitCountries(BuildingListData data, std::vector<QCoro::Task<Country>> lookups) {
  // Awaits in list order: if the second country finishes before the first, it is still appended
  // second.
  for (auto& lookup : lookups) data.countries.append(co_await std::move(lookup));
  co_return data;
}

}  // namespace

// Not a coroutine itself, so format errors are thrown from the call and not from the task, and map
// is no longer read here once the task is returned.
QCoro::Task<BuildingListData> BuildingListData::createAsyncFromJson(const nlohmann::ordered_json& map) {
  json_fields::requireObject(map, kBuildingListRecord);
  const auto& buildings = requiredListOfMap(map, "buildings");
  const auto& cities = requiredListOfMap(map, "cities");
  const auto& countries = requiredListOfMap(map, "countries");
  BuildingListData data;
  for (const auto& element : buildings) data.buildings.append(Building::fromJson(element));
  for (const auto& element : cities) data.cities.append(City::fromJson(element));
  // All lookups start here, before any is awaited.
  std::vector<QCoro::Task<Country>> lookups;
  lookups.reserve(countries.size());
  for (const auto& element : countries) lookups.push_back(Country::createAsyncFromJson(element));
  return awaitCountries(std::move(data), std::move(lookups));
}
