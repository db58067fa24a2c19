/*
 * Writes the request body, always with all five keys.
 */
#include "app/data/model/alert/user_alert_notification_update_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json UserAlertNotificationUpdateModel::toJson() const {
  // Started as an array so that an empty id list is sent as [] and not as null.
  nlohmann::ordered_json ids = nlohmann::ordered_json::array();
  for (const qint64 id : multiNotificationAlertIds) ids.push_back(id);
  return {{"notification_alert_id", notificationAlertId},
          {"is_unread", isUnread},
          {"is_deleted", isDeleted},
          {"is_multiple_delete", isMultipleDelete},
          {"multi_notification_alert_ids", ids}};
}
