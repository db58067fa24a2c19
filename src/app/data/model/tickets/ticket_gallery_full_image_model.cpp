/*
 * Converts the full-image answer between JSON and its model, failing on the first missing or
 * mistyped key. A false status is returned like any other value, so callers must test it.
 */
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

TicketGalleryFullImageModel TicketGalleryFullImageModel::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketGalleryFullImageModel";
  using namespace json_fields;
  requireObject(json, kRecord);
  TicketGalleryFullImageModel m;
  m.status = requiredBool(json, "status", kRecord);
  m.subject = requiredText(json, "subject", kRecord);
  m.image = requiredText(json, "image", kRecord);
  return m;
}

nlohmann::ordered_json TicketGalleryFullImageModel::toJson() const {
  // Each pair starts with a string, so nlohmann builds an object.
  return {{"status", status}, {"subject", subject.toStdString()}, {"image", image.toStdString()}};
}
