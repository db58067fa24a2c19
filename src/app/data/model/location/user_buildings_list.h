#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "app/data/model/shared/record_adapter.h"

// A building option of a filter.
class UserBuildingsList {
 public:
  std::optional<QString> buildingId;
  std::optional<QString> buildingName;
};

// Type id 26.
class UserBuildingsListAdapter : public RecordAdapter<UserBuildingsList> {
 public:
  static constexpr int kTypeId = 26;
  UserBuildingsListAdapter();
};
