#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// The monthly power usage reply.
class MonthlyPowerUsageModel {
 public:
  QString title;
  bool status = false;
  QList<boxstore::Map> tableData;
  bool isChartData = false;
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;

  // Rows only from a list of objects (anything else gives none). Chart payloads only when
  // "is_chart_data" is true and "chart_data" is not empty; a single payload counts as a list of
  // one. Points only from chart30 payloads, one point list per payload.
  static MonthlyPowerUsageModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 38.
class MonthlyPowerUsageModelAdapter : public RecordAdapter<MonthlyPowerUsageModel> {
 public:
  static constexpr int kTypeId = 38;
  MonthlyPowerUsageModelAdapter();
};
