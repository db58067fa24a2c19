/*
 * Converts the ticket master data between JSON and typed lists. The key table and the local
 * pointer tables run in step, so one index picks both a JSON key and the list that belongs to it.
 * Reading stops with an exception at the first missing list, while writing emits every list, even
 * an empty one.
 */
#include "app/data/model/tickets/ticket_master_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

TicketMasterItem TicketMasterItem::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketMasterItem";
  json_fields::requireObject(json, kRecord);
  TicketMasterItem item;
  item.id = json_fields::requiredInt(json, "id", kRecord);
  item.name = json_fields::requiredText(json, "name", kRecord);
  return item;
}

nlohmann::ordered_json TicketMasterItem::toJson() const { return {{"id", id}, {"name", name.toStdString()}}; }

namespace {

// The order must match the pointer tables in fromJson and toJson: index 2 is "ticket_time_type"
// here and ticketTimeType there. The lists share one element type, so a swap would still compile
// and mix them up.
const char* const kTicketMasterKeys[] = {"ticket_action",  "ticket_status",  "ticket_time_type", "ticket_priority",
                                         "ticket_purpose", "datapoint_type", "workflows"};

}  // namespace

TicketMasterModel TicketMasterModel::fromJson(const nlohmann::ordered_json& json) {
  static constexpr const char* kRecord = "TicketMasterModel";
  json_fields::requireObject(json, kRecord);
  TicketMasterModel model;
  QList<std::shared_ptr<TicketMasterItem>>* lists[] = {
      &model.ticketAction,  &model.ticketStatus,  &model.ticketTimeType, &model.ticketPriority,
      &model.ticketPurpose, &model.datapointType, &model.workflows};
  for (int i = 0; i < 7; ++i) {
    const auto it = json.find(kTicketMasterKeys[i]);
    // A null value is refused just like a missing key.
    if (it == json.end() || it->is_null())
      throw FormatError(
          QStringLiteral("%1: \"%2\" is required.").arg(QLatin1String(kRecord), QLatin1String(kTicketMasterKeys[i])));
    *lists[i] = json_fields::readList<TicketMasterItem>(*it, kTicketMasterKeys[i]);
  }
  return model;
}

nlohmann::ordered_json TicketMasterModel::toJson() const {
  const QList<std::shared_ptr<TicketMasterItem>>* lists[] = {
      &ticketAction, &ticketStatus, &ticketTimeType, &ticketPriority, &ticketPurpose, &datapointType, &workflows};
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (int i = 0; i < 7; ++i) {
    // The reference is taken afresh each round, because adding the next key can move the values
    // already held by the ordered object.
    auto& array = json[kTicketMasterKeys[i]] = nlohmann::ordered_json::array();
    for (const auto& item : *lists[i]) array.push_back(item->toJson());
  }
  return json;
}
