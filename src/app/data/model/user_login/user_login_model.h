#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One local user of the server, as "/user-login" lists them.
class UserLoginModel {
 public:
  // Strict reader: throws FormatError when "user_login_id" is missing or a value has another type.
  static UserLoginModel fromJson(const nlohmann::ordered_json& json);

  qint64 userLoginID = 0;
  QString email;
  qint64 userId = 0;
};
