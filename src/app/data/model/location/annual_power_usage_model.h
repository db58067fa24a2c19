#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/location/table_data.h"
#include "app/data/model/shared/record_adapter.h"

// The annual power usage reply.
class AnnualPowerUsageModel {
 public:
  QString title;
  QList<std::shared_ptr<TableData>> tableData;
  bool status = false;
  QList<boxstore::Map> tableDataUpdated;
};

// Type id 15.
class AnnualPowerUsageModelAdapter : public RecordAdapter<AnnualPowerUsageModel> {
 public:
  static constexpr int kTypeId = 15;
  AnnualPowerUsageModelAdapter();
};
