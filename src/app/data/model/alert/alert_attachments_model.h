#pragma once

#include <memory>

#include <QColor>
#include <QString>

#include "app/constants/alert_attachment_type.h"
#include "app/data/model/shared/icon_data.h"
#include "app/data/model/shared/record_adapter.h"
#include <nlohmann/json_fwd.hpp>

// An attachment of an alert, with its content.
class AlertAttachmentsModel {
 public:
  qint64 attachmentId = 0;
  QString attachmentName;
  QString attachmentExtension;
  AlertAttachmentType attachmentType = AlertAttachmentType::none;
  QString attachment;
  IconData icon;
  QColor color;

  // "attachment_type" 1 is an image, 2 a PDF, anything else none; no reader sets the colour.
  static AlertAttachmentsModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 9.
class AlertAttachmentsModelAdapter : public RecordAdapter<AlertAttachmentsModel> {
 public:
  static constexpr int kTypeId = 9;
  AlertAttachmentsModelAdapter();
};
