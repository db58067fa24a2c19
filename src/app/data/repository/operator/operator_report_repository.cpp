/*
 * Serves operator contract lists straight from the server and two kinds of report through local
 * boxes. A report call with `useCache` looks in its box first and falls back to the FromServer
 * method, which requests, converts, stores and returns the record.
 */
#include "app/data/repository/operator/operator_report_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/boxes/operator_report_model_box.h"
#include "app/data/boxes/report_drill_down_model_box.h"
#include "app/data/provider/operator/operator_report_service.h"

OperatorReportRepository::OperatorReportRepository(std::shared_ptr<OperatorReportService> operatorReportService)
    : operatorReportService(std::move(operatorReportService)) {}

QCoro::Task<OperatorContractListModel> OperatorReportRepository::getOperatorContractList() {
  const auto service = operatorReportService;
  const http::Response response = co_await handled(service->getOperatorContractListProvider());
  co_return OperatorContractListModel::fromJson(response.data);
}

QCoro::Task<OperatorContractReportListModel> OperatorReportRepository::getOperatorContractReportList(
    qint64 contractId) {
  const auto service = operatorReportService;
  const http::Response response = co_await handled(service->getOperatorContractReportListProvider(contractId));
  co_return OperatorContractReportListModel::fromJson(response.data);
}

// With `useCache` false only the lookup is skipped; the fetched report is still stored, so this
// also refreshes the box.
QCoro::Task<std::shared_ptr<OperatorReportModel>> OperatorReportRepository::getOperatorReport(bool useCache,
                                                                                              qint64 contractId,
                                                                                              qint64 reportId,
                                                                                              QString yearMonth) {
  if (useCache) {
    if (auto stored = operatorReportModelBox->getData(contractId, reportId, yearMonth)) co_return stored;
  }
  // Reached on a cache miss as well as on a forced reload.
  co_return co_await getOperatorReportFromServer(contractId, reportId, std::move(yearMonth));
}

QCoro::Task<std::shared_ptr<OperatorReportModel>> OperatorReportRepository::getOperatorReportFromServer(
    qint64 contractId, qint64 reportId, QString yearMonth) {
  const auto service = operatorReportService;
  const auto box = operatorReportModelBox;
  // `yearMonth` is passed without std::move because the conversion below needs it again after the
  // wait.
  const http::Response response = co_await handled(service->getOperatorReportProvider(contractId, reportId, yearMonth));
  auto report = std::make_shared<OperatorReportModel>(
      OperatorReportModel::fromJson(response.data, contractId, reportId, yearMonth));
  // Runs only after a successful request and conversion. If either throws, the box is left as it
  // was.
  box->putData(report);
  co_return report;
}

// Same cache rule as getOperatorReport, but looked up by contract, report and a single date.
QCoro::Task<std::shared_ptr<ReportDrillDownModel>> OperatorReportRepository::getOperatorDateReport(bool useCache,
                                                                                                   qint64 contractId,
                                                                                                   qint64 reportId,
                                                                                                   QString date) {
  if (useCache) {
    if (auto stored = reportDrillDownModelBox->getData(contractId, reportId, date)) co_return stored;
  }
  co_return co_await getOperatorDateReportFromServer(contractId, reportId, std::move(date));
}

QCoro::Task<std::shared_ptr<ReportDrillDownModel>> OperatorReportRepository::getOperatorDateReportFromServer(
    qint64 contractId, qint64 reportId, QString date) {
  const auto service = operatorReportService;
  const auto box = reportDrillDownModelBox;
  const http::Response response =
      co_await handled(service->getOperatorDateReportProvider(contractId, reportId, std::move(date)));
  auto day =
      std::make_shared<ReportDrillDownModel>(ReportDrillDownModel::fromJson(response.data, contractId, reportId));
  box->putData(day);
  co_return day;
}
