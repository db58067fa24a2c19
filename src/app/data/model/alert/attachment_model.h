#pragma once

#include <memory>

#include <QColor>
#include <QString>

#include "app/constants/alert_attachment_type.h"
#include "app/data/model/shared/icon_data.h"
#include "app/data/model/shared/record_adapter.h"

// An attachment entry of an alert.
class Attachments {
 public:
  qint64 attachmentId = 0;
  QString attachmentName;
  QString attachmentExtension;
  AlertAttachmentType attachmentType = AlertAttachmentType::none;
  IconData icon;
  QColor color;
};

// Type id 10.
class AttachmentsAdapter : public RecordAdapter<Attachments> {
 public:
  static constexpr int kTypeId = 10;
  AttachmentsAdapter();
};
