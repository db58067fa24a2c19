#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/location/annual_power_usage_model.h"

// Box "AnnualPowerUsageModelBoxV3_<code>" of AnnualPowerUsageModel records; its view: every record.
class AnnualPowerUsageModelBox : public RecordBox<AnnualPowerUsageModel> {
 public:
  explicit AnnualPowerUsageModelBox(std::shared_ptr<MyPreferences> preferences);
};
