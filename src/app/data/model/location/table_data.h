#pragma once

#include <memory>

#include <QString>
#include <boxstore/value.h>

#include <nlohmann/json_fwd.hpp>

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

  // Texts "" and meter 0 when missing or null; "datapoint_count" as sent, the text "0" when
  // missing or null. A text or the meter of another JSON type fails.
  static TableData fromJson(const nlohmann::ordered_json& map);
};

// Type id 14.
class TableDataAdapter : public RecordAdapter<TableData> {
 public:
  static constexpr int kTypeId = 14;
  TableDataAdapter();
};
