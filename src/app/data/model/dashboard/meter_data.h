#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One total of the meters-period report.
class MeterData {
 public:
  QString total;
  QString valueUnit;

  // Both "total" and "value_unit" are required texts.
  static MeterData fromJson(const nlohmann::ordered_json& map);
};
