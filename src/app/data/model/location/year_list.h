#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// One year of a period filter.
class YearList {
 public:
  std::optional<QString> id;

  // Each field stays absent when its key is missing or null; a value that is not a text fails.
  static YearList fromJson(const nlohmann::ordered_json& map);
};

// Type id 28.
class YearListAdapter : public RecordAdapter<YearList> {
 public:
  static constexpr int kTypeId = 28;
  YearListAdapter();
};
