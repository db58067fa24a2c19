/*
 * Reads the reply in two passes over the same object: TicketReplyModel supplies status and message
 * with their fallbacks, then the ticket's id is added.
 */
#include "app/data/model/tickets/ticket_new_response_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/tickets/ticket_reply_model.h"

TicketNewResponseModel TicketNewResponseModel::fromJson(const nlohmann::ordered_json& json) {
  const TicketReplyModel reply = TicketReplyModel::fromJson(json);
  TicketNewResponseModel model;
  model.status = reply.status;
  model.message = reply.message;
  model.recordId = json_fields::optionalInt(json, "record_id", "TicketNewResponseModel");
  return model;
}
