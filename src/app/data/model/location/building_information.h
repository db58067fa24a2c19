#pragma once

#include <nlohmann/json_fwd.hpp>
#include <memory>

// The free-form facts the server keeps about a building: "dp_data_array" as it came, in order.
class BuildingInformation {
 public:
  BuildingInformation();
  ~BuildingInformation();
  BuildingInformation(const BuildingInformation& other);
  BuildingInformation& operator=(const BuildingInformation& other);

  // An object, empty when absent or null.
  const nlohmann::ordered_json& dpDataArray() const { return *dpDataArray_; }

  // "status" must be a boolean, "building_id" a text and "dp_data_array" an object when present
  // (FormatError otherwise); only "dp_data_array" is kept.
  static BuildingInformation fromJson(const nlohmann::ordered_json& json);

 private:
  std::unique_ptr<nlohmann::ordered_json> dpDataArray_;
};
