#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A section of a module in the user's menu.
class ReservationViewTabContainerModel {
 public:
  // Strict reader: throws FormatError for a missing required key or a value of another type.
  static ReservationViewTabContainerModel fromJson(const nlohmann::ordered_json& json);

  qint64 show = 0;
  qint64 order = 0;
  QString title;
  qint64 moduleId = 0;
  qint64 webAccess = 0;
  qint64 containerId = 0;
  qint64 mobileAccess = 0;
  qint64 tabletAccess = 0;
  bool isSelected = false;
  bool isFavourite = false;
  qint64 userId = 0;
  // Not stored.
  bool isHide = true;
};

// Type id 2.
class ReservationViewTabContainerModelAdapter : public RecordAdapter<ReservationViewTabContainerModel> {
 public:
  static constexpr int kTypeId = 2;
  ReservationViewTabContainerModelAdapter();
};
