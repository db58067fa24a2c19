#pragma once

#include <memory>

#include <QString>
#include <boxstore/value.h>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// One data row of a chart payload.
class DemoUsageModelData {
 public:
  boxstore::Value dailyValue;
  boxstore::Value dayTotal;
  boxstore::Value nightTotal;
  boxstore::Value avgDay;
  boxstore::Value avgDay2;
  boxstore::Value date;
  boxstore::Value areaDailyValue = 0.0;
  boxstore::Value peopleCapacityDailyValue = 0.0;
  boxstore::Value name = "";
  boxstore::Value value = 0.0;
  boxstore::Value average = 0.0;
  boxstore::Value xaxisTitle = "";
  boxstore::Value yearMonth = "";
  boxstore::List valI;
  QString name1;
  QString name2;
  boxstore::Value value1 = 0.0;
  boxstore::Value value2 = 0.0;
  boxstore::Value value3 = 0.0;

  // One row of "chart_data"; throws FormatError for a row that is not an object or a wrong kind.
  static DemoUsageModelData fromJson(const nlohmann::ordered_json& map);
};

// Type id 21.
class DemoUsageModelDataAdapter : public RecordAdapter<DemoUsageModelData> {
 public:
  static constexpr int kTypeId = 21;
  DemoUsageModelDataAdapter();
};
