/*
 * Checks that the answer body is an object and then reads its two keys into a model.
 */
#include "app/data/model/alert/user_alert_notification_response_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

UserAlertNotificationResponseModel UserAlertNotificationResponseModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserAlertNotificationResponseModel";
  const auto& map = json_fields::requireObject(json, kRecord);
  UserAlertNotificationResponseModel model;
  // The member's own initial value serves as the fallback, so the defaults are kept in one place.
  model.status = json_fields::optionalBool(map, "status", kRecord, model.status);
  model.message = json_fields::optionalText(map, "message", kRecord, model.message);
  return model;
}
