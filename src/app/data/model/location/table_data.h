#pragma once

#include <memory>

#include <QString>
#include <boxstore/value.h>

#include "app/data/model/shared/record_adapter.h"

// One row of a power usage table.
class TableData {
 public:
  QString clientName;
  QString startReading;
  QString lastReading;
  QString totalReading;
  boxstore::Value datapointCount;
  qint64 meter = 0;
};

// Type id 14.
class TableDataAdapter : public RecordAdapter<TableData> {
 public:
  static constexpr int kTypeId = 14;
  TableDataAdapter();
};
