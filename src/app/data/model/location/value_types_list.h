#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A value type option of a filter.
class ValueTypesList {
 public:
  std::optional<QString> id;
  std::optional<QString> vltTitle;

  // Each field stays absent when its key is missing or null; a value that is not a text fails.
  static ValueTypesList fromJson(const nlohmann::ordered_json& map);
};

// Type id 27.
class ValueTypesListAdapter : public RecordAdapter<ValueTypesList> {
 public:
  static constexpr int kTypeId = 27;
  ValueTypesListAdapter();
};
