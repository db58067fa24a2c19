#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// Body of "/add-edit-ticket": id 0 for a new ticket. Purpose and priority go out as decimal
// text; the sensor number always as 0.
class TicketNewModel {
 public:
  qint64 id = 0;
  QString subject;
  QString description;
  QString ticketPurposeId;
  QString ticketPriorityId;
  qint64 datapointType = 0;
  qint64 datapointId = 0;
  qint64 sensorNumber = 0;

  nlohmann::ordered_json toJson() const;
};
