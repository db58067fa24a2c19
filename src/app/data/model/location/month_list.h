#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// One month of a period filter.
class MonthList {
 public:
  std::optional<QString> id;
  std::optional<QString> name;  // read, not stored

  // Each field stays absent when its key is missing or null; a value that is not a text fails.
  static MonthList fromJson(const nlohmann::ordered_json& map);
};

// Type id 37.
class MonthListAdapter : public RecordAdapter<MonthList> {
 public:
  static constexpr int kTypeId = 37;
  MonthListAdapter();
};
