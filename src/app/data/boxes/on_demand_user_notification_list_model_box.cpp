#include "app/data/boxes/on_demand_user_notification_list_model_box.h"

#include <algorithm>

OnDemandUserNotificationListModelBox::OnDemandUserNotificationListModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_"), std::move(preferences)) {}

void OnDemandUserNotificationListModelBox::putData(const Record& record) { putAt(idKey(record->notificationId), record); }

bool OnDemandUserNotificationListModelBox::isVisible(const OnDemandUserNotificationListModel& record) const { return record.userId == storedUserId(); }

int OnDemandUserNotificationListModelBox::getCounts(int typeId) const {
  const QString type = QString::number(typeId);
  const QList<Record> view = getIterable();
  return int(std::count_if(view.cbegin(), view.cend(), [&](const Record& record) { return record->typeId == type; }));
}

qint64 OnDemandUserNotificationListModelBox::getLastNotificationId(int typeId) const {
  const QString type = QString::number(typeId);
  const QList<Record> view = getIterable();
  for (auto it = view.crbegin(); it != view.crend(); ++it)
    if ((*it)->typeId == type) return (*it)->notificationId;
  return 0;
}
