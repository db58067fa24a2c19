#pragma once

#include <QList>
#include <memory>
#include <nlohmann/json_fwd.hpp>

class ChartDynamicSampleData;
class DemoUsageModel;

// The annual energy report: a chart8 payload of stacked values per year-month.
class AnnualEnergyReportModel {
 public:
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartDynamicSampleData>>> chartSampleData;

  // Without "chart_data" (absent, null or "") both lists stay empty. Otherwise one payload read
  // from the whole answer and one point list (x "year_month", y0 "val_i"), empty for a kind
  // other than chart8.
  static AnnualEnergyReportModel fromJson(const nlohmann::ordered_json& map);
};
