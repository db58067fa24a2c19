/*
 * Reads the company, building, year and month options of a filter and lists them as nullable
 * fields for storage. Each key goes through location_json::optionList with its own element type,
 * and the results are gathered in a local record that is returned once all four have passed.
 */
#include "app/data/model/location/monthly_power_usage_filter_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

// Field 2 is the year list here but the value types in the annual filter, so the two layouts are
// not interchangeable.
MonthlyPowerUsageFilterModelAdapter::MonthlyPowerUsageFilterModelAdapter()
    : RecordAdapter(kTypeId, "MonthlyPowerUsageFilterModel",
                    {
                        nullableField(0, "companyList", &MonthlyPowerUsageFilterModel::companyList),
                        nullableField(1, "userBuildingsList", &MonthlyPowerUsageFilterModel::userBuildingsList),
                        nullableField(2, "yearList", &MonthlyPowerUsageFilterModel::yearList),
                        nullableField(3, "monthList", &MonthlyPowerUsageFilterModel::monthList),
                    }) {}

MonthlyPowerUsageFilterModel MonthlyPowerUsageFilterModel::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "MonthlyPowerUsageFilterModel";
  json_fields::requireObject(map, kRecord);
  MonthlyPowerUsageFilterModel m;
  m.companyList = location_json::optionList<CompanyList>(map, "company_list", kRecord);
  m.userBuildingsList = location_json::optionList<UserBuildingsList>(map, "user_buildings_list", kRecord);
  m.yearList = location_json::optionList<YearList>(map, "year_list", kRecord);
  // With "month_list" null the member stays unset; with two month objects it holds two shared
  // entries in the order sent.
  m.monthList = location_json::optionList<MonthList>(map, "month_list", kRecord);
  return m;
}
