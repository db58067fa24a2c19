#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"

// Box "UserAlertNotificationModelBoxV3_<code>" of UserAlertNotificationListModel records; its view: the signed-in
// user's records.
class UserAlertNotificationModelBox : public RecordBox<UserAlertNotificationListModel> {
 public:
  explicit UserAlertNotificationModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its notificationAlertId.
  void putData(const Record& record);
  // Writes every record under its notificationAlertId, thousands at a time with turns of the event
  // loop between them: all or, when one cannot be written, none (and the failure is thrown).
  QCoro::Task<> putAllData(const QList<Record>& records);
  // Removes every user's alerts; the box stays open.
  int clearData();
  // Removes the records of these alerts.
  void deleteAllData(const QList<Record>& records);
  // The user's alerts, highest notificationAlertId first.
  QList<Record> getList() const;
  // The highest notificationAlertId the user holds; 0 for none.
  qint64 getLastNotificationAlertId() const;

  // The most bytes one write of putAllData holds (at least a record); smaller, a fill takes more
  // writes, each in a turn of the event loop of its own.
  qsizetype bytesPerWrite = kAppendBytesPerWrite;

 protected:
  bool isVisible(const UserAlertNotificationListModel& record) const override;
};
