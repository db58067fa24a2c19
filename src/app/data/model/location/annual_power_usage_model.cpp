#include "app/data/model/location/annual_power_usage_model.h"

AnnualPowerUsageModelAdapter::AnnualPowerUsageModelAdapter()
    : RecordAdapter(kTypeId, "AnnualPowerUsageModel", {
          requiredField(0, "title", &AnnualPowerUsageModel::title),
          requiredField(1, "tableData", &AnnualPowerUsageModel::tableData),
          requiredField(2, "status", &AnnualPowerUsageModel::status),
          defaultField(3, "tableDataUpdated", &AnnualPowerUsageModel::tableDataUpdated),
      }) {}
