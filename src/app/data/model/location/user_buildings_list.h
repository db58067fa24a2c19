#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A building option of a filter.
class UserBuildingsList {
 public:
  std::optional<QString> buildingId;
  std::optional<QString> buildingName;

  // Each field stays absent when its key is missing or null; a value that is not a text fails.
  static UserBuildingsList fromJson(const nlohmann::ordered_json& map);
};

// Type id 26.
class UserBuildingsListAdapter : public RecordAdapter<UserBuildingsList> {
 public:
  static constexpr int kTypeId = 26;
  UserBuildingsListAdapter();
};
