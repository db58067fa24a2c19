#include "app/data/boxes/user_alert_notification_model_box.h"

#include <algorithm>
#include <vector>

UserAlertNotificationModelBox::UserAlertNotificationModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("UserAlertNotificationModelBoxV3_"), std::move(preferences)) {}

void UserAlertNotificationModelBox::putData(const Record& record) { putAt(idKey(record->notificationAlertId), record); }

QCoro::Task<> UserAlertNotificationModelBox::putAllData(const QList<Record>& records) {
  std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
  entries.reserve(std::size_t(records.size()));
  for (const Record& record : records)
    entries.emplace_back(idKey(record->notificationAlertId), boxstore::Value::object(record));
  // Ids rise with every synchronisation, so the records go past the stored keys.
  return putAllInTurns(std::move(entries), bytesPerWrite);
}

int UserAlertNotificationModelBox::clearData() { return clearReleasingOnWorker(openedBox()); }

void UserAlertNotificationModelBox::deleteAllData(const QList<Record>& records) {
  std::vector<boxstore::Key> keys;
  keys.reserve(std::size_t(records.size()));
  for (const Record& record : records) keys.push_back(idKey(record->notificationAlertId));
  deleteAll(keys);
}

bool UserAlertNotificationModelBox::isVisible(const UserAlertNotificationListModel& record) const {
  return record.userId == storedUserId();
}

QList<UserAlertNotificationModelBox::Record> UserAlertNotificationModelBox::getList() const {
  QList<Record> alerts = getIterable();
  std::stable_sort(alerts.begin(), alerts.end(),
                   [](const Record& a, const Record& b) { return a->notificationAlertId > b->notificationAlertId; });
  return alerts;
}

qint64 UserAlertNotificationModelBox::getLastNotificationAlertId() const {
  // Records come in key order, that is by id: the user's last one is the first visible from the
  // end, found by its key without building every record of the box into a list.
  if (!isOpen()) return 0;
  const std::vector<boxstore::Key> keys = box()->keys();
  for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    if (const Record alert = readableValue(*box(), *key).as<UserAlertNotificationListModel>();
        alert && isVisible(*alert))
      return alert->notificationAlertId;
  return 0;
}
