/*
 * Reads one ticket of the list from JSON. The record id, the status id and the texts are required,
 * while the other ids, the coordinates and delete_status fall back to zero. The closed and
 * cancelled flags are not read but derived from the status id at the end.
 */
#include "app/data/model/tickets/ticket_list_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

TicketListModel TicketListModel::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketListModel";
  using namespace json_fields;
  requireObject(json, kRecord);
  const auto text = [&json](const char* key) { return requiredText(json, key, kRecord); };
  // Missing and null give 0, so callers cannot tell an absent id from a sent 0.
  const auto id = [&json](const char* key) { return optionalInt(json, key, kRecord); };
  const auto number = [&json](const char* key) { return optionalNumber(json, key, kRecord); };
  TicketListModel t;
  t.recordId = requiredInt(json, "record_id", kRecord);
  t.ticketStatusId = requiredInt(json, "ticket_status_id", kRecord);
  t.ticketStatus = text("ticket_status");
  // A text despite its name: "3" passes, the number 3 fails.
  t.actionCount = text("action_count");
  t.lastActionName = text("last_action_name");
  t.subject = text("subject");
  t.ticketPurposeId = id("ticket_purpose_id");
  t.ticketPurpose = text("ticket_purpose");
  t.ticketPriorityId = id("ticket_priority_id");
  t.ticketPriority = text("ticket_priority");
  t.description = text("description");
  t.deviceTypeId = id("device_type_id");
  t.deviceType = text("device_type");
  t.deviceName = text("device_name");
  t.datapointId = id("datapoint_id");
  t.sensorNumber = id("sensor_number");
  t.latitude = number("latitude");
  t.longitude = number("longitude");
  t.altitude = number("altitude");
  t.workflowName = text("workflow_name");
  t.workflowId = id("workflow_id");
  t.assignedUser = text("assigned_user");
  t.contractName = text("contract_name");
  t.creationFrom = text("creation_from");
  t.creationDate = text("creation_date");
  t.timeSinceCreation = text("time_since_creation");
  t.deleteStatus = id("delete_status");
  // Needs ticketStatusId read above. Status 6 sets only isClosed, 7 only isCancelled, any other
  // neither.
  t.isClosed = t.ticketStatusId == 6;
  t.isCancelled = t.ticketStatusId == 7;
  return t;
}
