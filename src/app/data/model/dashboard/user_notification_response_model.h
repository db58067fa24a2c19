#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The server's answer to the delete of a report.
class UserNotificationResponseModel {
 public:
  bool status = false;
  QString message = QStringLiteral("Internal Error!");

  static UserNotificationResponseModel fromJson(const nlohmann::ordered_json& json);
};
