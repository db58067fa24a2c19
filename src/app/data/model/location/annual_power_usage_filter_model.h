#pragma once

#include <memory>
#include <optional>

#include <QList>

#include "app/data/model/location/company_list.h"
#include "app/data/model/location/user_buildings_list.h"
#include "app/data/model/location/value_types_list.h"
#include "app/data/model/location/year_list.h"
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// The options of the annual power usage filters.
class AnnualPowerUsageFilterModel {
 public:
  std::optional<QList<std::shared_ptr<CompanyList>>> companyList;
  std::optional<QList<std::shared_ptr<UserBuildingsList>>> userBuildingsList;
  std::optional<QList<std::shared_ptr<ValueTypesList>>> valueTypesList;
  std::optional<QList<std::shared_ptr<YearList>>> yearList;

  // A list exists only when its key holds a non-null value: a list of option objects.
  static AnnualPowerUsageFilterModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 24.
class AnnualPowerUsageFilterModelAdapter : public RecordAdapter<AnnualPowerUsageFilterModel> {
 public:
  static constexpr int kTypeId = 24;
  AnnualPowerUsageFilterModelAdapter();
};
