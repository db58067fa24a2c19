#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/location/annual_power_usage_filter_model.h"

// Box "annualPowerUsageFilterModelBox_<code>" of AnnualPowerUsageFilterModel records; its view: every record.
class AnnualPowerUsageFilterModelBox : public RecordBox<AnnualPowerUsageFilterModel> {
 public:
  explicit AnnualPowerUsageFilterModelBox(std::shared_ptr<MyPreferences> preferences);
};
