#include "app/data/model/location/monthly_power_usage_filter_model.h"

MonthlyPowerUsageFilterModelAdapter::MonthlyPowerUsageFilterModelAdapter()
    : RecordAdapter(kTypeId, "MonthlyPowerUsageFilterModel", {
          nullableField(0, "companyList", &MonthlyPowerUsageFilterModel::companyList),
          nullableField(1, "userBuildingsList", &MonthlyPowerUsageFilterModel::userBuildingsList),
          nullableField(2, "yearList", &MonthlyPowerUsageFilterModel::yearList),
          nullableField(3, "monthList", &MonthlyPowerUsageFilterModel::monthList),
      }) {}
