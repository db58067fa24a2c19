#pragma once

#include <memory>
#include <optional>

#include <QList>

#include "app/data/model/location/company_list.h"
#include "app/data/model/location/month_list.h"
#include "app/data/model/location/user_buildings_list.h"
#include "app/data/model/location/year_list.h"
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// The options of the monthly power usage filters.
class MonthlyPowerUsageFilterModel {
 public:
  std::optional<QList<std::shared_ptr<CompanyList>>> companyList;
  std::optional<QList<std::shared_ptr<UserBuildingsList>>> userBuildingsList;
  std::optional<QList<std::shared_ptr<YearList>>> yearList;
  std::optional<QList<std::shared_ptr<MonthList>>> monthList;

  // A list exists only when its key holds a non-null value: a list of option objects.
  static MonthlyPowerUsageFilterModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 36.
class MonthlyPowerUsageFilterModelAdapter : public RecordAdapter<MonthlyPowerUsageFilterModel> {
 public:
  static constexpr int kTypeId = 36;
  MonthlyPowerUsageFilterModelAdapter();
};
