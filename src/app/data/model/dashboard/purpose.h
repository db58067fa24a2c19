#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A building part or a general distribution of the dashboard's purpose filters; id 0 is none.
class Purpose {
 public:
  qint64 purposeId = 0;
  QString purposeName;

  // "purpose_id" is a text of decimal digits (0 when absent or null); any other value fails.
  static Purpose fromJson(const nlohmann::ordered_json& map);
};
