#include "app/data/model/operator/report_drill_down_model.h"

ReportDrillDownModelAdapter::ReportDrillDownModelAdapter()
    : RecordAdapter(kTypeId, "ReportDrillDownModel", {
          defaultField(0, "status", &ReportDrillDownModel::status),
          defaultField(1, "date", &ReportDrillDownModel::date),
          defaultField(2, "reportName", &ReportDrillDownModel::reportName),
          defaultField(3, "tableData", &ReportDrillDownModel::tableData),
          defaultField(4, "tableDataUpdated", &ReportDrillDownModel::tableDataUpdated),
          defaultField(5, "contractsId", &ReportDrillDownModel::contractsId),
          defaultField(6, "reportId", &ReportDrillDownModel::reportId),
      }) {}
