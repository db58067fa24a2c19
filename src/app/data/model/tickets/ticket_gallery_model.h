#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One image of a ticket's gallery; every key is required. `image` is standard Base64, "" for none.
class TicketGalleryModel {
 public:
  qint64 assetGalleryId = 0;
  qint64 ticketId = 0;
  QString subject;
  QString description;
  QString image;
  QString createdBy;
  QString createdDate;

  static TicketGalleryModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};
