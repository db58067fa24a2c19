#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A home module of the user.
class HomeModulesListModel {
 public:
  // Strict reader: throws FormatError for a missing required key or a value of another type.
  static HomeModulesListModel fromJson(const nlohmann::ordered_json& json);

  qint64 id = 0;
  QString name;
  QString image;
  qint64 status = 0;
  qint64 galleryId = 0;
  qint64 sortOrder = 0;
  QString description;
  bool isSelected = false;
  bool isFavourite = false;
  qint64 userId = 0;
  qint64 mobileAccess = 0;
  // Not stored.
  bool isHide = true;
};

// Type id 1.
class HomeModulesListModelAdapter : public RecordAdapter<HomeModulesListModel> {
 public:
  static constexpr int kTypeId = 1;
  HomeModulesListModelAdapter();
};
