#pragma once

#include <memory>

#include <QList>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"

// The answer of "/water-leakage-average-comparision-report": one chart payload and its points.
class WaterLeakageAverageComparisionReportModel {
 public:
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;

  // Both lists empty when "chart_data" is missing, null or ""; otherwise the whole answer as a
  // payload and a point per row by its kind: chart7 x "xaxis_title", y "value", second series
  // "average"; chart29 x the row's date without its year, y "value"; any other kind that x, y
  // "day_total" and yValue "night_total".
  static WaterLeakageAverageComparisionReportModel fromJson(const nlohmann::ordered_json& map);
};
