#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The answer to a read or delete request of alerts.
class UserAlertNotificationResponseModel {
 public:
  bool status = false;
  QString message = QStringLiteral("Internal Error!");

  // Missing keys keep their defaults; a body that is no object or a key of another kind throws FormatError.
  static UserAlertNotificationResponseModel fromJson(const nlohmann::ordered_json& json);
};
