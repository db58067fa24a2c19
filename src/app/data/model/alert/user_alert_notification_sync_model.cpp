#include "app/data/model/alert/user_alert_notification_sync_model.h"

#include "app/data/model/alert/alert_json.h"

UserAlertNotificationSyncModel UserAlertNotificationSyncModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserAlertNotificationSyncModel";
  UserAlertNotificationSyncModel model;
  model.sync = alert_json::boolean(alert_json::object(json, kRecord), "sync", kRecord, false);
  return model;
}
