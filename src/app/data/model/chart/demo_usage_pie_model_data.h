#pragma once

#include <memory>

#include <boxstore/value.h>

#include "app/data/model/shared/record_adapter.h"

// A slice of a pie payload.
class DemoUsagePieModelData {
 public:
  boxstore::Value name = "";
  boxstore::Value value = 0.0;
};

// Type id 35.
class DemoUsagePieModelDataAdapter : public RecordAdapter<DemoUsagePieModelData> {
 public:
  static constexpr int kTypeId = 35;
  DemoUsagePieModelDataAdapter();
};
