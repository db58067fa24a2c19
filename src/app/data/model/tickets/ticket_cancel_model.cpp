/*
 * Builds the cancel body from ticketId and comment; workflowId is not read.
 */
#include "app/data/model/tickets/ticket_cancel_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json TicketCancelModel::toJson() const {
  return {{"ticket_id", ticketId}, {"workflow_id", 0}, {"comment", comment.toStdString()}};
}
