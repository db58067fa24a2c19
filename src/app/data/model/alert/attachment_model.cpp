#include "app/data/model/alert/attachment_model.h"

AttachmentsAdapter::AttachmentsAdapter()
    : RecordAdapter(kTypeId, "Attachments", {
          requiredField(0, "attachmentId", &Attachments::attachmentId),
          requiredField(1, "attachmentName", &Attachments::attachmentName),
          requiredField(2, "attachmentExtension", &Attachments::attachmentExtension),
          requiredField(3, "attachmentType", &Attachments::attachmentType),
          requiredField(4, "icon", &Attachments::icon),
          requiredField(5, "color", &Attachments::color),
      }) {}
