/*
 * Converts one gallery image between JSON and its model. fromJson checks for an object, then reads
 * field by field, and the first bad key ends it with a FormatError. toJson writes the same keys,
 * so its output can be read back.
 */
#include "app/data/model/tickets/ticket_gallery_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

TicketGalleryModel TicketGalleryModel::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketGalleryModel";
  using namespace json_fields;
  requireObject(json, kRecord);
  // Required means present and not null: "" passes, which is how an entry without an image gets
  // through.
  const auto text = [&json](const char* key) { return requiredText(json, key, kRecord); };
  TicketGalleryModel g;
  g.assetGalleryId = requiredInt(json, "asset_gallery_id", kRecord);
  g.ticketId = requiredInt(json, "ticket_id", kRecord);
  g.subject = text("subject");
  g.description = text("description");
  g.image = text("image");
  g.createdBy = text("created_by");
  g.createdDate = text("created_date");
  return g;
}

nlohmann::ordered_json TicketGalleryModel::toJson() const {
  return {{"asset_gallery_id", assetGalleryId},
          {"ticket_id", ticketId},
          {"subject", subject.toStdString()},
          {"description", description.toStdString()},
          {"image", image.toStdString()},
          {"created_by", createdBy.toStdString()},
          {"created_date", createdDate.toStdString()}};
}
