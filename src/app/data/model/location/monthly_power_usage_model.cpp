#include "app/data/model/location/monthly_power_usage_model.h"

MonthlyPowerUsageModelAdapter::MonthlyPowerUsageModelAdapter()
    : RecordAdapter(kTypeId, "MonthlyPowerUsageModel", {
          requiredField(0, "title", &MonthlyPowerUsageModel::title),
          requiredField(1, "status", &MonthlyPowerUsageModel::status),
          defaultField(2, "tableData", &MonthlyPowerUsageModel::tableData),
          defaultField(3, "isChartData", &MonthlyPowerUsageModel::isChartData),
          defaultField(4, "chartData", &MonthlyPowerUsageModel::chartData),
          defaultField(5, "chartSampleData", &MonthlyPowerUsageModel::chartSampleData),
      }) {}
