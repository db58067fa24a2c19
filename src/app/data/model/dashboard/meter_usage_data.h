#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <utility>

#include "app/data/model/dashboard/meter_data.h"

// The meters-period report: the period's totals and the totals by area.
class MeterUsageData {
 public:
  // Meter names in the answer's key order.
  using MeterMap = QList<std::pair<QString, MeterData>>;

  bool status = false;
  QList<MeterMap> totalUsage;        // one map
  QList<MeterMap> totalUsageByArea;  // one map

  // A "total_usage" or "total_usage_by_area" that is not an object gives an empty map.
  static MeterUsageData fromJson(const nlohmann::ordered_json& map);
};
