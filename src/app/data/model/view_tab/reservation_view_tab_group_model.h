#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A page of a menu section.
class ReservationViewTabGroupModel {
 public:
  // Strict reader: throws FormatError for a missing required key or a value of another type.
  static ReservationViewTabGroupModel fromJson(const nlohmann::ordered_json& json);

  qint64 show = 0;
  qint64 order = 0;
  QString title;
  QString htmlId;
  qint64 groupId = 0;
  qint64 moduleId = 0;
  QString htmlClass;
  qint64 webAccess = 0;
  qint64 containerId = 0;
  qint64 mobileAccess = 0;
  qint64 tabletAccess = 0;
  qint64 softwareCompType = 0;
  bool isSelected = false;
  bool isFavourite = false;
  qint64 userId = 0;
  qint64 count = 0;
};

// Type id 3.
class ReservationViewTabGroupModelAdapter : public RecordAdapter<ReservationViewTabGroupModel> {
 public:
  static constexpr int kTypeId = 3;
  ReservationViewTabGroupModelAdapter();
};
