/*
 * Reads a single flag: the body passes through requireObject first, and the result goes straight
 * to optionalBool.
 */
#include "app/data/model/alert/user_alert_notification_sync_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

UserAlertNotificationSyncModel UserAlertNotificationSyncModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserAlertNotificationSyncModel";
  UserAlertNotificationSyncModel model;
  model.sync = json_fields::optionalBool(json_fields::requireObject(json, kRecord), "sync", kRecord, false);
  return model;
}
