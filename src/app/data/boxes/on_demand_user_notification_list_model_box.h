#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

// Box "OnDemandUserNotificationListModelBoxUpdateV3_<code>" of OnDemandUserNotificationListModel records; its view: the signed-in user's records.
class OnDemandUserNotificationListModelBox : public RecordBox<OnDemandUserNotificationListModel> {
 public:
  explicit OnDemandUserNotificationListModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its notificationId.
  void putData(const Record& record);

  // Of the user's headers whose typeId is the decimal text of `typeId`: how many are cached,
  // and the notificationId of the last in key order (0 when there is none).
  int getCounts(int typeId) const;
  qint64 getLastNotificationId(int typeId) const;

 protected:
  bool isVisible(const OnDemandUserNotificationListModel& record) const override;
};
