#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "app/data/model/shared/record_adapter.h"

// One year of a period filter.
class YearList {
 public:
  std::optional<QString> id;
};

// Type id 28.
class YearListAdapter : public RecordAdapter<YearList> {
 public:
  static constexpr int kTypeId = 28;
  YearListAdapter();
};
