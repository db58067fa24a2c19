#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>

// One entry of the ticket master data: an id and its name. Both are required.
class TicketMasterItem {
 public:
  qint64 id = 0;
  QString name;

  static TicketMasterItem fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;

  bool operator==(const TicketMasterItem&) const = default;
};

// The master items differ only in what they name.
using TicketAction = TicketMasterItem;
using TicketStatus = TicketMasterItem;
using TicketTimeType = TicketMasterItem;
using TicketPriority = TicketMasterItem;
using TicketPurpose = TicketMasterItem;
using DatapointType = TicketMasterItem;
using Workflows = TicketMasterItem;

// The answer of "/get-ticket-actions": seven lists, each required (an empty one is valid).
class TicketMasterModel {
 public:
  QList<std::shared_ptr<TicketAction>> ticketAction;
  QList<std::shared_ptr<TicketStatus>> ticketStatus;
  QList<std::shared_ptr<TicketTimeType>> ticketTimeType;
  QList<std::shared_ptr<TicketPriority>> ticketPriority;
  QList<std::shared_ptr<TicketPurpose>> ticketPurpose;
  QList<std::shared_ptr<DatapointType>> datapointType;
  QList<std::shared_ptr<Workflows>> workflows;

  static TicketMasterModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};
