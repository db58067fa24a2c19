/*
 * Reads the whole answer as one chart payload and wraps it in a one-element list.
 */
#include "app/data/model/dashboard/distribution_energy_report_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/demo_usage_model.h"

DistributionEnergyReportModel DistributionEnergyReportModel::fromJson(const nlohmann::ordered_json& map) {
  return {{std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(map))}};
}
