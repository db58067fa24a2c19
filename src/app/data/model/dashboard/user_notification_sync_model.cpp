/*
 * Reads the one flag of the sync answer, after the inner call has made sure that the body is a
 * JSON object.
 */
#include "app/data/model/dashboard/user_notification_sync_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

UserNotificationSyncModel UserNotificationSyncModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserNotificationSyncModel";
  UserNotificationSyncModel model;
  model.sync = json_fields::optionalBool(json_fields::requireObject(json, kRecord), "sync", kRecord, false);
  return model;
}
