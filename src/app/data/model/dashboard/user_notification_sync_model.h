#pragma once

#include <nlohmann/json_fwd.hpp>

// The server's answer whether it holds reports newer than a given id.
class UserNotificationSyncModel {
 public:
  bool sync = false;

  // A missing "sync" is false; a body that is no object, or a "sync" that is no bool, throws FormatError.
  static UserNotificationSyncModel fromJson(const nlohmann::ordered_json& json);
};
