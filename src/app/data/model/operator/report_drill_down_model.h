#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/location/table_data.h"
#include "app/data/model/shared/record_adapter.h"

#include <nlohmann/json_fwd.hpp>

// The date drill-down of an operator report.
class ReportDrillDownModel {
 public:
  bool status = false;
  QString date;
  QString reportName;
  QList<std::shared_ptr<TableData>> tableData;
  QList<boxstore::Map> tableDataUpdated;
  qint64 contractsId = 0;
  qint64 reportId = 0;

  // "table_data" read twice: as TableData rows and as the objects themselves, in order; both
  // empty when it is missing or no list. An element that is not an object fails the answer.
  static ReportDrillDownModel fromJson(const nlohmann::ordered_json& map, qint64 contractId, qint64 reportId);
};

// Type id 32.
class ReportDrillDownModelAdapter : public RecordAdapter<ReportDrillDownModel> {
 public:
  static constexpr int kTypeId = 32;
  ReportDrillDownModelAdapter();
};
