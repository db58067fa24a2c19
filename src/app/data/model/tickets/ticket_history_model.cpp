/*
 * Converts one history entry between JSON and its model. Reading stops with a FormatError at the
 * first key that is missing, null or of another type, so no half-filled entry is returned. toJson
 * writes the keys fromJson needs, and a new field must be added to both.
 */
#include "app/data/model/tickets/ticket_history_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

TicketHistoryModel TicketHistoryModel::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketHistoryModel";
  using namespace json_fields;
  requireObject(json, kRecord);
  const auto text = [&json](const char* key) { return requiredText(json, key, kRecord); };
  TicketHistoryModel h;
  h.id = requiredInt(json, "id", kRecord);
  h.recordId = requiredInt(json, "record_id", kRecord);
  h.status = text("status");
  h.action = text("action");
  // An entry without a comment must send "", since null fails.
  h.comment = text("comment");
  // Kept as the text sent; a JSON number here fails.
  h.time = text("time");
  h.timeType = text("time_type");
  h.actionBy = text("action_by");
  h.createdDate = text("created_date");
  return h;
}

nlohmann::ordered_json TicketHistoryModel::toJson() const {
  return {{"id", id},
          {"record_id", recordId},
          {"status", status.toStdString()},
          {"action", action.toStdString()},
          {"comment", comment.toStdString()},
          {"time", time.toStdString()},
          {"time_type", timeType.toStdString()},
          {"action_by", actionBy.toStdString()},
          {"created_date", createdDate.toStdString()}};
}
