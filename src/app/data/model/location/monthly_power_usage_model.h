#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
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
};

// Type id 38.
class MonthlyPowerUsageModelAdapter : public RecordAdapter<MonthlyPowerUsageModel> {
 public:
  static constexpr int kTypeId = 38;
  MonthlyPowerUsageModelAdapter();
};
