#pragma once

#include <QtGlobal>
#include <nlohmann/json_fwd.hpp>

// The body of the delete of a report.
class UserNotificationDeleteModel {
 public:
  qint64 userNotificationId = 0;
  int isDeleted = 1;

  // {"user_notification_id": id, "is_deleted": 1}.
  nlohmann::ordered_json toJson() const;
};
