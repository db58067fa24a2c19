#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/dashboard/user_notification_model.h"

// Box "UserNotificationModelBoxV3_<code>" of UserNotificationModel records; its view: the signed-in user's records.
class UserNotificationModelBox : public RecordBox<UserNotificationModel> {
 public:
  explicit UserNotificationModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its userNotificationId.
  void putData(const Record& record);
  // The user's reports in key order; of one header when notificationId is not 0.
  QList<Record> getIterable(qint64 notificationId = 0) const;
  // The same, highest userNotificationId first.
  QList<Record> getList(qint64 notificationId = 0) const;
  int getCounts(qint64 notificationId) const;
  // The highest userNotificationId of them; 0 for none.
  qint64 getLastUserNotificationId(qint64 notificationId) const;

 protected:
  bool isVisible(const UserNotificationModel& record) const override;
};
