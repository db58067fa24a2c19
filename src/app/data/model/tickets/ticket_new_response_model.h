#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The reply to "/add-edit-ticket": the reply's status and message, and the ticket's id (0 when absent).
class TicketNewResponseModel {
 public:
  bool status = false;
  QString message;
  qint64 recordId = 0;

  static TicketNewResponseModel fromJson(const nlohmann::ordered_json& json);
};
