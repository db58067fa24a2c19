#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// Body of "/update-ticket-status". The time goes out as text.
class TicketStatusModel {
 public:
  qint64 id = 0;
  qint64 ticketStatus = 0;
  qint64 ticketAction = 0;
  QString comment;
  QString ticketTime;
  qint64 ticketTimeType = 0;

  nlohmann::ordered_json toJson() const;
};
