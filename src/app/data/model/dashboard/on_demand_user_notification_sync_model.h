#pragma once

#include <nlohmann/json_fwd.hpp>

// The server's answer whether it holds headers of a type newer than a given id.
class OnDemandUserNotificationSyncModel {
 public:
  bool sync = false;

  // A missing "sync" is false; a body that is no object, or a "sync" that is no bool, throws FormatError.
  static OnDemandUserNotificationSyncModel fromJson(const nlohmann::ordered_json& json);
};
