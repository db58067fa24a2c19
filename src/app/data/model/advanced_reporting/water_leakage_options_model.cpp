/*
 * Fills one model from the JSON answer in a single pass. The body has to be an object; after that
 * the flag and the seven lists are read key by key, with the record name passed along to each
 * reader.
 */
#include "app/data/model/advanced_reporting/water_leakage_options_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/operator/operator_json.h"

WaterLeakageOptionsModel WaterLeakageOptionsModel::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "WaterLeakageOptionsModel";
  json_fields::requireObject(map, kRecord);
  using namespace water_leakage;
  using operator_json::looseList;
  WaterLeakageOptionsModel model;
  model.companyDropdown = json_fields::optionalBool(map, "company_dropdown", kRecord);
  // The element type is named in each call because looseList cannot deduce it from the arguments;
  // it must match the member's pointer type.
  model.vltValueTypeList = looseList<VltValueTypeList>(map, "vlt_value_type_list", kRecord);
  model.companyList = looseList<CompanyList>(map, "company_list", kRecord);
  model.buildingList = looseList<BuildingList>(map, "building_list", kRecord);
  model.buildingTowerList = looseList<BuildingTowerList>(map, "building_tower_list", kRecord);
  model.buildingFloorList = looseList<BuildingFloorList>(map, "building_floor_list", kRecord);
  model.buildingOfficeList = looseList<BuildingOfficeList>(map, "building_office_list", kRecord);
  model.deviceList = looseList<DeviceList>(map, "device_list", kRecord);
  return model;
}
