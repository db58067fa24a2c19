/*
 * Reads the option lists of a filter from one JSON object and lists them as nullable fields for
 * storage. fromJson checks depth and shape, then gives each key to location_json::optionList,
 * which builds the shared option objects through the fromJson of the element type. An error in a
 * single option ends the whole read.
 */
#include "app/data/model/location/annual_power_usage_filter_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

AnnualPowerUsageFilterModelAdapter::AnnualPowerUsageFilterModelAdapter()
    : RecordAdapter(kTypeId, "AnnualPowerUsageFilterModel",
                    {
                        nullableField(0, "companyList", &AnnualPowerUsageFilterModel::companyList),
                        nullableField(1, "userBuildingsList", &AnnualPowerUsageFilterModel::userBuildingsList),
                        nullableField(2, "valueTypesList", &AnnualPowerUsageFilterModel::valueTypesList),
                        nullableField(3, "yearList", &AnnualPowerUsageFilterModel::yearList),
                    }) {}

AnnualPowerUsageFilterModel AnnualPowerUsageFilterModel::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireStorableDepth(map, "AnnualPowerUsageFilterModel");
  constexpr const char* kRecord = "AnnualPowerUsageFilterModel";
  json_fields::requireObject(map, kRecord);
  AnnualPowerUsageFilterModel m;
  // A missing "company_list" gives no list, while [] gives a list with no entries; callers can
  // tell the two apart, and the nullable fields of the adapter match that.
  m.companyList = location_json::optionList<CompanyList>(map, "company_list", kRecord);
  m.userBuildingsList = location_json::optionList<UserBuildingsList>(map, "user_buildings_list", kRecord);
  m.valueTypesList = location_json::optionList<ValueTypesList>(map, "value_types_list", kRecord);
  m.yearList = location_json::optionList<YearList>(map, "year_list", kRecord);
  return m;
}
