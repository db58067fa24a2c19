/*
 * Fixes the prefix of the box's name and files attachments by their id.
 */
#include "app/data/boxes/alert_attachment_model_box.h"

AlertAttachmentModelBox::AlertAttachmentModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("AlertAttachmentModelBoxV3_"), std::move(preferences)) {}

// The id is read through the pointer, so the record must not be null.
void AlertAttachmentModelBox::putData(const Record& record) { putAt(idKey(record->attachmentId), record); }
