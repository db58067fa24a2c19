#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "app/data/model/shared/record_adapter.h"

// A value type option of a filter.
class ValueTypesList {
 public:
  std::optional<QString> id;
  std::optional<QString> vltTitle;
};

// Type id 27.
class ValueTypesListAdapter : public RecordAdapter<ValueTypesList> {
 public:
  static constexpr int kTypeId = 27;
  ValueTypesListAdapter();
};
