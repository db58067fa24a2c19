/*
 * Lists the stored fields of an attachment for its record adapter and builds the attachment from
 * JSON. The reading of "attachment_type" and the choice of icon are left to Attachments, so the
 * same JSON value gives the same kind and icon in both classes.
 */
#include "app/data/model/alert/alert_attachments_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/alert/attachment_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"

// Each number from 0 to 6 is used once. "attachment" takes 4, so icon and colour sit one number
// higher than in AttachmentsAdapter.
AlertAttachmentsModelAdapter::AlertAttachmentsModelAdapter()
    : RecordAdapter(kTypeId, "AlertAttachmentsModel",
                    {
                        requiredField(0, "attachmentId", &AlertAttachmentsModel::attachmentId),
                        requiredField(1, "attachmentName", &AlertAttachmentsModel::attachmentName),
                        requiredField(2, "attachmentExtension", &AlertAttachmentsModel::attachmentExtension),
                        requiredField(3, "attachmentType", &AlertAttachmentsModel::attachmentType),
                        requiredField(4, "attachment", &AlertAttachmentsModel::attachment),
                        requiredField(5, "icon", &AlertAttachmentsModel::icon),
                        requiredField(6, "color", &AlertAttachmentsModel::color),
                    }) {}

AlertAttachmentsModel AlertAttachmentsModel::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireStorableDepth(map, "AlertAttachmentsModel");
  constexpr const char* kRecord = "AlertAttachmentsModel";
  if (!map.is_object()) throw FormatError(QStringLiteral("AlertAttachmentsModel: an attachment must be a JSON object"));
  AlertAttachmentsModel a;
  a.attachmentId = json_fields::optionalInt(map, "attachment_id", kRecord);
  a.attachmentName = json_fields::optionalText(map, "attachment_name", kRecord);
  a.attachmentExtension = json_fields::optionalText(map, "attachment_extension", kRecord);
  // A missing key is settled here as none; a key that is present but null goes to
  // attachmentTypeOf, which answers none as well.
  const auto it = map.find("attachment_type");
  a.attachmentType = it == map.end() ? AlertAttachmentType::none : Attachments::attachmentTypeOf(*it);
  // Has to follow the type: read earlier, the icon would be the one for the default none.
  a.icon = Attachments::iconOf(a.attachmentType);
  a.attachment = json_fields::optionalText(map, "attachment", kRecord);
  return a;
}
