/*
 * Stores reports by userNotificationId. The list, the count and the last id all start from
 * getIterable(notificationId), which takes the user's view and narrows it to one header, so a
 * change to that filter reaches all three.
 */
#include "app/data/boxes/user_notification_model_box.h"

#include <algorithm>

UserNotificationModelBox::UserNotificationModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("UserNotificationModelBoxV3_"), std::move(preferences)) {}

void UserNotificationModelBox::putData(const Record& record) { putAt(idKey(record->userNotificationId), record); }

bool UserNotificationModelBox::isVisible(const UserNotificationModel& record) const {
  return record.userId == storedUserId();
}

QList<UserNotificationModelBox::Record> UserNotificationModelBox::getIterable(qint64 notificationId) const {
  // The base class must be named: a plain getIterable() would pick this method with its default 0
  // and recurse without end.
  QList<Record> reports = RecordBox::getIterable();
  if (notificationId != 0)
    reports.removeIf([notificationId](const Record& r) { return r->notificationId != notificationId; });
  return reports;
}

QList<UserNotificationModelBox::Record> UserNotificationModelBox::getList(qint64 notificationId) const {
  QList<Record> reports = getIterable(notificationId);
  std::stable_sort(reports.begin(), reports.end(),
                   [](const Record& a, const Record& b) { return a->userNotificationId > b->userNotificationId; });
  return reports;
}

int UserNotificationModelBox::getCounts(qint64 notificationId) const { return int(getIterable(notificationId).size()); }

qint64 UserNotificationModelBox::getLastUserNotificationId(qint64 notificationId) const {
  const QList<Record> reports = getIterable(notificationId);
  // Key order ascends, so ids 4, 9 and 12 give 12. The empty check comes first because last()
  // needs an element.
  return reports.isEmpty() ? 0 : reports.last()->userNotificationId;
}
