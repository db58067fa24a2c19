#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The operator report calls; each re-applies the base URL and sends the bearer header.
class OperatorReportService : public BaseService {
 public:
  OperatorReportService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/operator-contract-list".
  QCoro::Task<http::Response> getOperatorContractListProvider();
  // GET "/operator-report-list" {"contract_id"}.
  QCoro::Task<http::Response> getOperatorContractReportListProvider(qint64 contractId);
  // GET "/operator-report" {"contract_id", "report_tab_id"} and "year_month" unless it is "".
  QCoro::Task<http::Response> getOperatorReportProvider(qint64 contractId, qint64 reportId, QString yearMonth);
  // GET "/report-drill-down" {"contract_id", "report_tab_id", "date"}.
  QCoro::Task<http::Response> getOperatorDateReportProvider(qint64 contractId, qint64 reportId, QString date);

  std::shared_ptr<ApiClient> apiClient;

 private:
  QCoro::Task<http::Response> getAt(QString path, http::QueryParameters query);
};
