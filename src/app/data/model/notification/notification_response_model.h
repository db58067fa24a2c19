#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The server's answer to a notification-settings update or a push-token registration.
class NotificationResponseModel {
 public:
  bool status = false;
  QString message = QStringLiteral("Internal Error!");

  // Missing keys, keys of another kind and a body that is no object keep the defaults.
  static NotificationResponseModel fromJson(const nlohmann::ordered_json& json);
};
