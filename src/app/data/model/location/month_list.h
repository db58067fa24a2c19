#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "app/data/model/shared/record_adapter.h"

// One month of a period filter.
class MonthList {
 public:
  std::optional<QString> id;
};

// Type id 37.
class MonthListAdapter : public RecordAdapter<MonthList> {
 public:
  static constexpr int kTypeId = 37;
  MonthListAdapter();
};
