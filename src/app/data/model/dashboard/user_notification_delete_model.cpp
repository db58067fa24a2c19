/*
 * Builds the request body; nlohmann turns a list of text-and-value pairs into an object.
 */
#include "app/data/model/dashboard/user_notification_delete_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json UserNotificationDeleteModel::toJson() const {
  return {{"user_notification_id", userNotificationId}, {"is_deleted", isDeleted}};
}
