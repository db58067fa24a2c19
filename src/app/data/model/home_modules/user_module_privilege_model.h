#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// One module privilege of a user.
class UserModulePrivilegeModel {
 public:
  // Strict reader: throws FormatError for a missing required key or a value of another type.
  static UserModulePrivilegeModel fromJson(const nlohmann::ordered_json& json);

  qint64 userModulePrivilege = 0;
  qint64 userId = 0;
  qint64 moduleId = 0;
  QString tabPrivileges;
  QString appPrivileges = QStringLiteral("[]");
};

// Type id 0.
class UserModulePrivilegeModelAdapter : public RecordAdapter<UserModulePrivilegeModel> {
 public:
  static constexpr int kTypeId = 0;
  UserModulePrivilegeModelAdapter();
};
