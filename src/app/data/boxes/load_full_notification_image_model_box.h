#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/dashboard/load_full_notification_image_model.h"

// Box "LoadFullNotificationImageModelBoxV3_<code>" of LoadFullNotificationImageModel records; its view: every record.
class LoadFullNotificationImageModelBox : public RecordBox<LoadFullNotificationImageModel> {
 public:
  explicit LoadFullNotificationImageModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its userNotificationId.
  void putData(const Record& record);
};
