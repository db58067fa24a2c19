#pragma once

#include <memory>

#include <QColor>
#include <QString>

#include "app/constants/alert_attachment_type.h"
#include "app/data/model/shared/icon_data.h"
#include "app/data/model/shared/record_adapter.h"
#include <nlohmann/json_fwd.hpp>

// An attachment entry of an alert.
class Attachments {
 public:
  qint64 attachmentId = 0;
  QString attachmentName;
  QString attachmentExtension;
  AlertAttachmentType attachmentType = AlertAttachmentType::none;
  IconData icon;
  QColor color;

  // "attachment_type" 1 is an image, 2 a PDF, anything else (also "1" as text) neither; the
  // icon follows the kind. Throws FormatError for an element that is no object or a key of
  // another kind.
  static Attachments fromJson(const nlohmann::ordered_json& map);
  static AlertAttachmentType attachmentTypeOf(const nlohmann::ordered_json& value);
  static IconData iconOf(AlertAttachmentType type);
};

// Type id 10.
class AttachmentsAdapter : public RecordAdapter<Attachments> {
 public:
  static constexpr int kTypeId = 10;
  AttachmentsAdapter();
};
