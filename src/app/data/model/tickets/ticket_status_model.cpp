/*
 * Writes the members as one JSON object; comment and time become UTF-8 strings, the other values
 * stay numbers.
 */
#include "app/data/model/tickets/ticket_status_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json TicketStatusModel::toJson() const {
  return {{"id", id},
          {"ticket_status", ticketStatus},
          {"ticket_action", ticketAction},
          {"comment", comment.toStdString()},
          {"ticket_time", ticketTime.toStdString()},
          {"ticket_time_type", ticketTimeType}};
}
