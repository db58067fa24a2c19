#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/dashboard/user_notification_model.h"

// Box "UserNotificationModelBoxV3_<code>" of UserNotificationModel records; its view: the signed-in user's records.
class UserNotificationModelBox : public RecordBox<UserNotificationModel> {
 public:
  explicit UserNotificationModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its userNotificationId.
  void putData(const Record& record);

 protected:
  bool isVisible(const UserNotificationModel& record) const override;
};
