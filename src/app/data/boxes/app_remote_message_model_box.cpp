#include "app/data/boxes/app_remote_message_model_box.h"

AppRemoteMessageModelBox::AppRemoteMessageModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("AppRemoteMessageModelBoxV4_"), std::move(preferences)) {}

void AppRemoteMessageModelBox::putData(const Record& record) { putAt(boxstore::Key(record->messageId), record); }

bool AppRemoteMessageModelBox::isVisible(const AppRemoteMessageModel& record) const {
  for (const auto& [key, value] : record.data)
    if (key.kind() == boxstore::Value::Kind::Text && key.toText() == QLatin1String("user_id"))
      return value.kind() == boxstore::Value::Kind::Text ? value.toText().toLongLong() == storedUserId()
                                                        : value.isInt() && value.toInt() == storedUserId();
  return storedUserId() == 0;
}
