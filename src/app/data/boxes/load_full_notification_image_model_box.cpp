/*
 * Stores notification image records by userNotificationId, so putting the same id again replaces
 * the earlier record.
 */
#include "app/data/boxes/load_full_notification_image_model_box.h"

LoadFullNotificationImageModelBox::LoadFullNotificationImageModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("LoadFullNotificationImageModelBoxV3_"), std::move(preferences)) {}

void LoadFullNotificationImageModelBox::putData(const Record& record) {
  putAt(idKey(record->userNotificationId), record);
}
