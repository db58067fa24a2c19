#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/fcm/app_remote_message_model.h"

// Box "AppRemoteMessageModelBoxV4_<code>" of AppRemoteMessageModel records; its view: messages whose data names the signed-in user.
class AppRemoteMessageModelBox : public RecordBox<AppRemoteMessageModel> {
 public:
  explicit AppRemoteMessageModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its messageId.
  void putData(const Record& record);

 protected:
  bool isVisible(const AppRemoteMessageModel& record) const override;
};
