/*
 * Keeps one free-form JSON object behind a pointer, so the header needs just the forward
 * declaration of the JSON type. The constructors allocate it and copies are deep, so dpDataArray()
 * can dereference without a check.
 */
#include "app/data/model/location/building_information.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

BuildingInformation::BuildingInformation()
    : dpDataArray_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}
// Defined here because unique_ptr needs the complete JSON type to delete it.
BuildingInformation::~BuildingInformation() = default;
BuildingInformation::BuildingInformation(const BuildingInformation& other)
    : dpDataArray_(std::make_unique<nlohmann::ordered_json>(*other.dpDataArray_)) {}
// Copies the value into the existing allocation. The declared copy operations also suppress
// implicit moves, so a moved-from object keeps its pointer.
BuildingInformation& BuildingInformation::operator=(const BuildingInformation& other) {
  *dpDataArray_ = *other.dpDataArray_;
  return *this;
}

BuildingInformation BuildingInformation::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "BuildingInformation";
  json_fields::requireObject(json, kRecord);
  // The results of these two reads are dropped; they run to reject wrong types.
  json_fields::optionalBool(json, "status", kRecord);
  location_json::nullableText(json, "building_id", kRecord);
  BuildingInformation information;
  const auto it = json.find("dp_data_array");
  if (it != json.end() && !it->is_null()) {
    if (!it->is_object()) location_json::fail(kRecord, "dp_data_array", "must be a JSON object");
    *information.dpDataArray_ = *it;
  }
  return information;
}
