#pragma once

#include <nlohmann/json_fwd.hpp>

// The server's answer whether it holds alerts newer than a given id.
class UserAlertNotificationSyncModel {
 public:
  bool sync = false;

  // A missing "sync" is false; a body that is no object, or a "sync" that is no bool, throws FormatError.
  static UserAlertNotificationSyncModel fromJson(const nlohmann::ordered_json& json);
};
