#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

// The body of a read or delete request of alerts.
class UserAlertNotificationUpdateModel {
 public:
  qint64 notificationAlertId = 0;
  bool isUnread = false;
  bool isDeleted = false;
  bool isMultipleDelete = false;
  QList<qint64> multiNotificationAlertIds;

  nlohmann::ordered_json toJson() const;
};
