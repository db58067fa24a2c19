#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <QString>

#include "app/core/repository/base_repository.h"
#include "app/data/model/operator/operator_contract_list_model.h"
#include "app/data/model/operator/operator_contract_report_list_model.h"
#include "app/data/model/operator/operator_report_model.h"
#include "app/data/model/operator/report_drill_down_model.h"

class OperatorReportService;

// The operator contracts, their reports and the reports' drill-downs; reports and days are kept
// per server and answered from the boxes when asked to.
class OperatorReportRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit OperatorReportRepository(std::shared_ptr<OperatorReportService> operatorReportService);

  QCoro::Task<OperatorContractListModel> getOperatorContractList();
  QCoro::Task<OperatorContractReportListModel> getOperatorContractReportList(qint64 contractId);
  // The stored report of the contract, report and year-month when useCache, else the server's.
  QCoro::Task<std::shared_ptr<OperatorReportModel>> getOperatorReport(bool useCache, qint64 contractId, qint64 reportId,
                                                                      QString yearMonth = {});
  // The server's report, stored under the key of its fields.
  QCoro::Task<std::shared_ptr<OperatorReportModel>> getOperatorReportFromServer(qint64 contractId, qint64 reportId,
                                                                                QString yearMonth);
  // The stored day when useCache and one has these fields, else the server's. A day is stored
  // under the date the server answered with, so only an echoed date is found again.
  QCoro::Task<std::shared_ptr<ReportDrillDownModel>> getOperatorDateReport(bool useCache, qint64 contractId,
                                                                           qint64 reportId, QString date);
  QCoro::Task<std::shared_ptr<ReportDrillDownModel>> getOperatorDateReportFromServer(qint64 contractId, qint64 reportId,
                                                                                     QString date);

  std::shared_ptr<OperatorReportService> operatorReportService;
};
