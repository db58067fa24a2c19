#pragma once

#include <memory>

#include <QList>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/advanced_reporting/water_leakage_option.h"

// The answer of "/water-leakage-options": whether companies are a level, and the lists of the
// levels the server filled.
class WaterLeakageOptionsModel {
 public:
  bool companyDropdown = false;
  QList<std::shared_ptr<water_leakage::VltValueTypeList>> vltValueTypeList;
  QList<std::shared_ptr<water_leakage::CompanyList>> companyList;
  QList<std::shared_ptr<water_leakage::BuildingList>> buildingList;
  QList<std::shared_ptr<water_leakage::BuildingTowerList>> buildingTowerList;
  QList<std::shared_ptr<water_leakage::BuildingFloorList>> buildingFloorList;
  QList<std::shared_ptr<water_leakage::BuildingOfficeList>> buildingOfficeList;
  QList<std::shared_ptr<water_leakage::DeviceList>> deviceList;

  // Lists empty when missing, null or no list; "company_dropdown" false when missing. An entry
  // that is no object, or an id, name or flag of another JSON type, fails the whole answer.
  static WaterLeakageOptionsModel fromJson(const nlohmann::ordered_json& map);
};
