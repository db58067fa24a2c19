/*
 * Builds the upload body, passing the image text through unchanged.
 */
#include "app/data/model/tickets/ticket_add_images_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json TicketAddImagesModel::toJson() const {
  return {{"ticket_id", ticketId}, {"image", image.toStdString()}};
}
