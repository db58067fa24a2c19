/*
 * Lists the stored fields of an attachment entry and builds the entry from JSON. The kind is
 * worked out first and the icon is then derived from it. Both steps are static and keep no state,
 * and AlertAttachmentsModel calls them too, so a change here alters both records.
 */
#include "app/data/model/alert/attachment_model.h"

#include <nlohmann/json.hpp>

// Six fields numbered 0 to 5, each number used once and tied to its member.
AttachmentsAdapter::AttachmentsAdapter()
    : RecordAdapter(kTypeId, "Attachments",
                    {
                        requiredField(0, "attachmentId", &Attachments::attachmentId),
                        requiredField(1, "attachmentName", &Attachments::attachmentName),
                        requiredField(2, "attachmentExtension", &Attachments::attachmentExtension),
                        requiredField(3, "attachmentType", &Attachments::attachmentType),
                        requiredField(4, "icon", &Attachments::icon),
                        requiredField(5, "color", &Attachments::color),
                    }) {}

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"

namespace {
// Code points of the icon font.
constexpr qint32 kImageIcon = 0xE3F4;
constexpr qint32 kPdfIcon = 0xE415;
constexpr qint32 kNoteIcon = 0xE06F;
}  // namespace

AlertAttachmentType Attachments::attachmentTypeOf(const nlohmann::ordered_json& value) {
  // The kind is tested before get, so a text, a null or 1.0 skips both comparisons and ends as
  // none instead of throwing.
  if (value.is_number_integer()) {
    if (value.get<qint64>() == 1) return AlertAttachmentType::image;
    if (value.get<qint64>() == 2) return AlertAttachmentType::pdf;
  }
  return AlertAttachmentType::none;
}

// Depends on the type alone, not on the file extension, so a "pdf" extension with type 3 still
// gets the note icon.
IconData Attachments::iconOf(AlertAttachmentType type) {
  switch (type) {
    case AlertAttachmentType::image: return IconData{kImageIcon};
    case AlertAttachmentType::pdf: return IconData{kPdfIcon};
    // Covers none and any kind added to the enum without a case of its own.
    default: return IconData{kNoteIcon};
  }
}

Attachments Attachments::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "Attachments";
  if (!map.is_object()) throw FormatError(QStringLiteral("Attachments: an attachment must be a JSON object"));
  Attachments a;
  a.attachmentId = json_fields::optionalInt(map, "attachment_id", kRecord);
  a.attachmentName = json_fields::optionalText(map, "attachment_name", kRecord);
  a.attachmentExtension = json_fields::optionalText(map, "attachment_extension", kRecord);
  // Looked up by iterator because attachmentTypeOf needs a value to inspect, and a missing key has
  // none.
  const auto it = map.find("attachment_type");
  a.attachmentType = it == map.end() ? AlertAttachmentType::none : attachmentTypeOf(*it);
  a.icon = iconOf(a.attachmentType);
  return a;
}
