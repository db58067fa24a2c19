#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// Body of "/cancel-ticket". The workflow always goes out as 0.
class TicketCancelModel {
 public:
  qint64 ticketId = 0;
  qint64 workflowId = 0;
  QString comment;

  nlohmann::ordered_json toJson() const;
};
