/*
 * Reads the outcome and message of a delete from the server's answer.
 */
#include "app/data/model/dashboard/user_notification_response_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

UserNotificationResponseModel UserNotificationResponseModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserNotificationResponseModel";
  const auto& map = json_fields::requireObject(json, kRecord);
  UserNotificationResponseModel model;
  // The fallbacks are the members' own initial values, so an answer without either key reads as a
  // failure with the message "Internal Error!".
  model.status = json_fields::optionalBool(map, "status", kRecord, model.status);
  model.message = json_fields::optionalText(map, "message", kRecord, model.message);
  return model;
}
