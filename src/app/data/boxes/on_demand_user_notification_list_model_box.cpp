#include "app/data/boxes/on_demand_user_notification_list_model_box.h"

OnDemandUserNotificationListModelBox::OnDemandUserNotificationListModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("OnDemandUserNotificationListModelBoxUpdateV3_"), std::move(preferences)) {}

void OnDemandUserNotificationListModelBox::putData(const Record& record) { putAt(idKey(record->notificationId), record); }

bool OnDemandUserNotificationListModelBox::isVisible(const OnDemandUserNotificationListModel& record) const { return record.userId == storedUserId(); }
