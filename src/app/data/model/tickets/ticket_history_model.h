#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One entry of a ticket's history; every key is required.
class TicketHistoryModel {
 public:
  qint64 id = 0;
  qint64 recordId = 0;
  QString status;
  QString action;
  QString comment;
  QString time;
  QString timeType;
  QString actionBy;
  QString createdDate;

  static TicketHistoryModel fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
};
