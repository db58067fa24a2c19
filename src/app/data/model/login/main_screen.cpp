/*
 * Reads the ticket rights from a JSON object, one boolean per key, so a right that is not sent is
 * not granted.
 */
#include "app/data/model/login/main_screen.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

MainScreen MainScreen::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "MainScreen";
  json_fields::requireObject(json, kRecord);
  // Binds the object and the record name so each line below gives only its key; kRecord is static
  // and needs no capture.
  const auto flag = [&json](const char* key) { return json_fields::optionalBool(json, key, kRecord); };
  MainScreen screen;
  screen.addNew = flag("add_new");
  screen.edit = flag("edit");
  screen.action = flag("action");
  screen.view = flag("view");
  screen.location = flag("location");
  screen.ticketGallery = flag("ticket_gallery");
  screen.addTicketImage = flag("add_ticket_image");
  screen.closeTicket = flag("close_ticket");
  screen.cancelTicket = flag("cancel_ticket");
  screen.historyView = flag("history_view");
  return screen;
}
