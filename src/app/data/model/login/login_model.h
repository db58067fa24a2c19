#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/login/user_privileges.h"

// The sign-in answer.
class LoginModel {
 public:
  bool status = false;
  QString message;
  QString name;
  // Base64 text of the picture.
  QString profileImage;
  QString title;
  QString companyDetail;
  QString accessToken;
  QString tokenExpireAt;
  // Minutes.
  qint64 userTimezone = 0;
  QList<UserPrivileges> userPrivileges;
  qint64 userId = 0;
  qint64 userLoginID = 0;
  QString createTime;
  QString updateTime;
  // 1 the US format, 2 the European one.
  qint64 numberFormat = 1;

  // Strict: throws FormatError unless every required key ("status", "message", "profile_image",
  // "access_token", "token_expire_at", "user_timezone", "user_privilege", "user_login_id") is
  // there with its type.
  static LoginModel fromJson(const nlohmann::ordered_json& json);
  // Strict on "status" and "message" only.
  static LoginModel fromJsonStatus(const nlohmann::ordered_json& json);
  // The "user_privilege" list, each element an object.
  static QList<UserPrivileges> getUserPrivilege(const nlohmann::ordered_json& list);

  bool operator==(const LoginModel&) const = default;
};
