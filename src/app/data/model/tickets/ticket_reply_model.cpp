/*
 * Reads a reply leniently by key but not by shape: the value must still pass the object check
 * before the fallbacks apply.
 */
#include "app/data/model/tickets/ticket_reply_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

TicketReplyModel TicketReplyModel::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketReplyModel";
  json_fields::requireObject(json, kRecord);
  TicketReplyModel reply;
  reply.status = json_fields::optionalBool(json, "status", kRecord);
  reply.message = json_fields::optionalText(json, "message", kRecord, QStringLiteral("Internal Error!"));
  return reply;
}
