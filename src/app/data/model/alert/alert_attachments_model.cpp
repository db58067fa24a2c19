#include "app/data/model/alert/alert_attachments_model.h"

AlertAttachmentsModelAdapter::AlertAttachmentsModelAdapter()
    : RecordAdapter(kTypeId, "AlertAttachmentsModel", {
          requiredField(0, "attachmentId", &AlertAttachmentsModel::attachmentId),
          requiredField(1, "attachmentName", &AlertAttachmentsModel::attachmentName),
          requiredField(2, "attachmentExtension", &AlertAttachmentsModel::attachmentExtension),
          requiredField(3, "attachmentType", &AlertAttachmentsModel::attachmentType),
          requiredField(4, "attachment", &AlertAttachmentsModel::attachment),
          requiredField(5, "icon", &AlertAttachmentsModel::icon),
          requiredField(6, "color", &AlertAttachmentsModel::color),
      }) {}
