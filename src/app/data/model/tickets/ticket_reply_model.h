#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The reply to a ticket POST. Never refused for a missing key: status false and
// "Internal Error!" stand in.
class TicketReplyModel {
 public:
  bool status = false;
  QString message;

  static TicketReplyModel fromJson(const nlohmann::ordered_json& json);
};

using TicketStatusResponseModel = TicketReplyModel;
using TicketAddImagesResponseModel = TicketReplyModel;
using TicketCancelResponseModel = TicketReplyModel;
using TicketCloseResponseModel = TicketReplyModel;
