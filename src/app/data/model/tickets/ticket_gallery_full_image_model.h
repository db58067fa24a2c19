#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The answer of "/load-full-ticket-image"; every key is required. `status` false is a failure.
class TicketGalleryFullImageModel {
 public:
  bool status = false;
  QString subject;
  QString image;  // standard Base64, "" for none

  static TicketGalleryFullImageModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};
