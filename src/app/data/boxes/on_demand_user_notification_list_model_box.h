#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

class UserDashboardModel;

// Box "OnDemandUserNotificationListModelBoxUpdateV3_<code>" of OnDemandUserNotificationListModel records; its view: the
// signed-in user's records.
class OnDemandUserNotificationListModelBox : public RecordBox<OnDemandUserNotificationListModel> {
 public:
  explicit OnDemandUserNotificationListModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its notificationId; the refreshing mark is display state and is
  // never stored.
  void putData(const Record& record);
  // The user's headers of the type, highest notificationId first.
  QList<Record> getList(int typeId) const;
  bool isNotEmpty(int typeId) const;
  // The type's headers become `headers`: all of them stored, or, when one cannot be written, the
  // old ones kept.
  void replaceBoxData(int typeId, const QList<Record>& headers);
  // The user's header's countUserNotifications (0 without that header); decreaseHistoryCount
  // subtracts 1 and stores the header.
  qint64 getCountUserNotifications(qint64 notificationId) const;
  void decreaseHistoryCount(qint64 notificationId);
  // Records a report just produced in the user's header of its notificationId: its time, id,
  // image and charts become the header's latest, and the history count grows by 1.
  void updateLastData(const UserDashboardModel& report);

  // Of the user's headers whose typeId is the decimal text of `typeId`: how many are cached,
  // and the notificationId of the last in key order (0 when there is none).
  int getCounts(int typeId) const;
  qint64 getLastNotificationId(int typeId) const;

 protected:
  bool isVisible(const OnDemandUserNotificationListModel& record) const override;
};
