#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/alert/alert_attachments_model.h"

// Box "AlertAttachmentModelBoxV3_<code>" of AlertAttachmentsModel records; its view: every record.
class AlertAttachmentModelBox : public RecordBox<AlertAttachmentsModel> {
 public:
  explicit AlertAttachmentModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its attachmentId.
  void putData(const Record& record);
};
