#include "app/data/model/location/annual_power_usage_filter_model.h"

AnnualPowerUsageFilterModelAdapter::AnnualPowerUsageFilterModelAdapter()
    : RecordAdapter(kTypeId, "AnnualPowerUsageFilterModel", {
          nullableField(0, "companyList", &AnnualPowerUsageFilterModel::companyList),
          nullableField(1, "userBuildingsList", &AnnualPowerUsageFilterModel::userBuildingsList),
          nullableField(2, "valueTypesList", &AnnualPowerUsageFilterModel::valueTypesList),
          nullableField(3, "yearList", &AnnualPowerUsageFilterModel::yearList),
      }) {}
