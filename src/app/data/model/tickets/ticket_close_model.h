#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// Body of "/close-ticket". The workflow always goes out as 0.
class TicketCloseModel {
 public:
  qint64 ticketId = 0;
  qint64 workflowId = 0;
  QString comment;

  nlohmann::ordered_json toJson() const;
};
