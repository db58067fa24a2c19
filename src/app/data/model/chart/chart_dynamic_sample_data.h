#pragma once

#include <memory>

#include <boxstore/value.h>

#include "app/data/model/shared/record_adapter.h"

// A point of the stacked-column chart.
class ChartDynamicSampleData {
 public:
  boxstore::Value x;
  boxstore::Value y0;
};

// Type id 31.
class ChartDynamicSampleDataAdapter : public RecordAdapter<ChartDynamicSampleData> {
 public:
  static constexpr int kTypeId = 31;
  ChartDynamicSampleDataAdapter();
};
