#pragma once

#include <QList>
#include <memory>
#include <nlohmann/json_fwd.hpp>

class DemoUsageModel;

// A distribution report: one chart payload whose own kind decides how it is drawn.
class DistributionEnergyReportModel {
 public:
  QList<std::shared_ptr<DemoUsageModel>> chartData;  // exactly one

  static DistributionEnergyReportModel fromJson(const nlohmann::ordered_json& map);
};
