#include "app/data/model/alert/user_alert_notification_response_model.h"

#include "app/data/model/alert/alert_json.h"

UserAlertNotificationResponseModel UserAlertNotificationResponseModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserAlertNotificationResponseModel";
  const auto& map = alert_json::object(json, kRecord);
  UserAlertNotificationResponseModel model;
  model.status = alert_json::boolean(map, "status", kRecord, model.status);
  model.message = alert_json::text(map, "message", kRecord, model.message);
  return model;
}
