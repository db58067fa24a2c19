#include "app/data/model/operator/operator_report_model.h"

OperatorReportModelAdapter::OperatorReportModelAdapter()
    : RecordAdapter(kTypeId, "OperatorReportModel", {
          defaultField(0, "chartData", &OperatorReportModel::chartData),
          defaultField(1, "chartSampleData", &OperatorReportModel::chartSampleData),
          defaultField(2, "contractsId", &OperatorReportModel::contractsId),
          defaultField(3, "reportId", &OperatorReportModel::reportId),
          defaultField(4, "yearMonth", &OperatorReportModel::yearMonth),
      }) {}
