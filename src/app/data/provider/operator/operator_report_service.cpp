/*
 * Fetches operator contracts, their reports and the drill-down for a date. The public methods just
 * choose a path and query; getAt adds the base URL refresh and the options, so a new report call
 * should go through it too.
 */
#include "app/data/provider/operator/operator_report_service.h"

#include "app/core/network/api_client.h"

OperatorReportService::OperatorReportService(std::shared_ptr<ApiClient> apiClient,
                                             std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

// Refreshes the base URL first, as get() starts the request with the address the client holds.
QCoro::Task<http::Response> OperatorReportService::getAt(QString path, http::QueryParameters query) {
  apiClient->updateBaseUrl();
  return apiClient->get(std::move(path), getOptions(), std::move(query));
}

QCoro::Task<http::Response> OperatorReportService::getOperatorContractListProvider() {
  return getAt(QStringLiteral("/operator-contract-list"), {});
}

QCoro::Task<http::Response> OperatorReportService::getOperatorContractReportListProvider(qint64 contractId) {
  return getAt(QStringLiteral("/operator-report-list"), {{QStringLiteral("contract_id"), QString::number(contractId)}});
}

QCoro::Task<http::Response> OperatorReportService::getOperatorReportProvider(qint64 contractId, qint64 reportId,
                                                                             QString yearMonth) {
  // reportId is sent as "report_tab_id". Contract 12, report 3 and an empty month give
  // contract_id=12 and report_tab_id=3.
  http::QueryParameters query{{QStringLiteral("contract_id"), QString::number(contractId)},
                              {QStringLiteral("report_tab_id"), QString::number(reportId)}};
  // A null QString counts as empty too. The text is moved after the check and sent as given,
  // without a format check.
  if (!yearMonth.isEmpty()) query.append({QStringLiteral("year_month"), std::move(yearMonth)});
  return getAt(QStringLiteral("/operator-report"), std::move(query));
}

QCoro::Task<http::Response> OperatorReportService::getOperatorDateReportProvider(qint64 contractId, qint64 reportId,
                                                                                 QString date) {
  // Unlike the month above, the date is sent even when it is empty.
  return getAt(QStringLiteral("/report-drill-down"), {{QStringLiteral("contract_id"), QString::number(contractId)},
                                                      {QStringLiteral("report_tab_id"), QString::number(reportId)},
                                                      {QStringLiteral("date"), std::move(date)}});
}
