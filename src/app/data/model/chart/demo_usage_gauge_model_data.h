#pragma once

#include <memory>

#include <boxstore/value.h>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// The value of a gauge payload.
class DemoUsageGaugeModelData {
 public:
  boxstore::Value gaugeValue;

  // "gauge_value": a text is parsed as a number (FormatError when it is none), null gives 0.0.
  static DemoUsageGaugeModelData fromJson(const nlohmann::ordered_json& map);
};

// Type id 33.
class DemoUsageGaugeModelDataAdapter : public RecordAdapter<DemoUsageGaugeModelData> {
 public:
  static constexpr int kTypeId = 33;
  DemoUsageGaugeModelDataAdapter();
};
