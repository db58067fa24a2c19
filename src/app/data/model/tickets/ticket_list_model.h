#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/tickets/ticket_master_model.h"

// One ticket as the list and the single-ticket read give it. Strict: every text is required;
// the ids default to 0 and the coordinates to 0.0.
class TicketListModel {
 public:
  qint64 recordId = 0;
  qint64 ticketStatusId = 0;
  QString ticketStatus;
  QString actionCount;  // decimal text
  QString lastActionName;
  QString subject;
  qint64 ticketPurposeId = 0;
  QString ticketPurpose;
  qint64 ticketPriorityId = 0;
  QString ticketPriority;
  QString description;
  qint64 deviceTypeId = 0;
  QString deviceType;
  QString deviceName;
  qint64 datapointId = 0;
  qint64 sensorNumber = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  double altitude = 0.0;
  QString workflowName;
  qint64 workflowId = 0;
  QString assignedUser;
  QString contractName;
  QString creationFrom;
  QString creationDate;
  QString timeSinceCreation;
  qint64 deleteStatus = 0;
  bool isClosed = false;     // status 6
  bool isCancelled = false;  // status 7

  static TicketListModel fromJson(const nlohmann::ordered_json& json);
};
