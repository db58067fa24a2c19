#pragma once

#include <nlohmann/json_fwd.hpp>

// The ticket rights of a privilege; each flag is false when absent or null.
class MainScreen {
 public:
  bool addNew = false;
  bool edit = false;
  bool action = false;
  bool view = false;
  bool location = false;
  bool ticketGallery = false;
  bool addTicketImage = false;
  bool closeTicket = false;
  bool cancelTicket = false;
  bool historyView = false;

  // Strict: throws FormatError unless `json` is an object whose present flags are booleans.
  static MainScreen fromJson(const nlohmann::ordered_json& json);

  bool operator==(const MainScreen&) const = default;
};
