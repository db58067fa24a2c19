#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "app/data/model/chart/chart_dynamic_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/record_adapter.h"

#include <nlohmann/json_fwd.hpp>

// A cached operator report of one contract, report and period.
class OperatorReportModel {
 public:
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartDynamicSampleData>>> chartSampleData;
  qint64 contractsId = 0;
  qint64 reportId = 0;
  QString yearMonth;

  // With chart data: the whole answer as one payload and, for chart8, one point per row (x its
  // "year_month" for a report, its date for a month; y0 its "val_i") under the ids asked for.
  // Without: empty lists under contract 0, report 0 and "".
  static OperatorReportModel fromJson(const nlohmann::ordered_json& map, qint64 contractId, qint64 reportId,
                                      const QString& yearMonth);
};

// Type id 30.
class OperatorReportModelAdapter : public RecordAdapter<OperatorReportModel> {
 public:
  static constexpr int kTypeId = 30;
  OperatorReportModelAdapter();
};
