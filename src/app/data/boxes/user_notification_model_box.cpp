#include "app/data/boxes/user_notification_model_box.h"

UserNotificationModelBox::UserNotificationModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("UserNotificationModelBoxV3_"), std::move(preferences)) {}

void UserNotificationModelBox::putData(const Record& record) { putAt(idKey(record->userNotificationId), record); }

bool UserNotificationModelBox::isVisible(const UserNotificationModel& record) const { return record.userId == storedUserId(); }
