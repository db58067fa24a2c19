#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "app/data/model/chart/chart_dynamic_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/record_adapter.h"

// A cached operator report of one contract, report and period.
class OperatorReportModel {
 public:
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartDynamicSampleData>>> chartSampleData;
  qint64 contractsId = 0;
  qint64 reportId = 0;
  QString yearMonth;
};

// Type id 30.
class OperatorReportModelAdapter : public RecordAdapter<OperatorReportModel> {
 public:
  static constexpr int kTypeId = 30;
  OperatorReportModelAdapter();
};
