#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// Body of "/add-edit-asset-gallery". `image` is a data URL.
class TicketAddImagesModel {
 public:
  qint64 ticketId = 0;
  QString image;

  nlohmann::ordered_json toJson() const;
};
