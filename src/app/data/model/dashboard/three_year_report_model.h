#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>

class ChartSampleData;
class DemoUsageModel;

// The three-year report of one purpose: a chart31 payload with one point per row.
class ThreeYearReportModel {
 public:
  QString title;
  bool status = false;
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;

  // Without "chart_data" (absent, null or "") both lists stay empty. Otherwise one payload read
  // from the whole answer and one point list, empty for a kind other than chart31.
  static ThreeYearReportModel fromJson(const nlohmann::ordered_json& map);
};
