#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/location/table_data.h"
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// The annual power usage reply.
class AnnualPowerUsageModel {
 public:
  QString title;
  QList<std::shared_ptr<TableData>> tableData;
  bool status = false;
  QList<boxstore::Map> tableDataUpdated;

  // Every element of "table_data" must be an object; the rows are kept typed and, unchanged, as
  // they came.
  static AnnualPowerUsageModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 15.
class AnnualPowerUsageModelAdapter : public RecordAdapter<AnnualPowerUsageModel> {
 public:
  static constexpr int kTypeId = 15;
  AnnualPowerUsageModelAdapter();
};
