#include "app/data/boxes/user_alert_notification_model_box.h"

UserAlertNotificationModelBox::UserAlertNotificationModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("UserAlertNotificationModelBoxV3_"), std::move(preferences)) {}

void UserAlertNotificationModelBox::putData(const Record& record) { putAt(idKey(record->notificationAlertId), record); }

bool UserAlertNotificationModelBox::isVisible(const UserAlertNotificationListModel& record) const { return record.userId == storedUserId(); }
