#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The sign-out answer.
class LogoutResponseModel {
 public:
  bool status = false;
  QString message = QStringLiteral("Internal Error!");

  // Missing or unreadable keys keep their defaults.
  static LogoutResponseModel fromJson(const nlohmann::ordered_json& json);
};
