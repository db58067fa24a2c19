/*
 * Turns two report requests into models: each method awaits the service's reply through handled()
 * and parses the JSON it carries.
 */
#include "app/data/repository/advanced_reporting/advanced_report_repository.h"

#include <nlohmann/json.hpp>

AdvancedReportRepository::AdvancedReportRepository(std::shared_ptr<AdvancedReportService> advancedReportService)
    : advancedReportService(std::move(advancedReportService)) {}

QCoro::Task<WaterLeakageOptionsModel> AdvancedReportRepository::getOperatorContractReportList(
    QString filterType, AdvancedReportService::OptionIds ids) {
  // The frame's own reference keeps the service alive across the wait, even if this repository is
  // destroyed meanwhile.
  const auto service = advancedReportService;
  const http::Response response =
      co_await handled(service->getWaterLeakageOptionsProvider(std::move(filterType), std::move(ids)));
  co_return WaterLeakageOptionsModel::fromJson(response.data);
}

QCoro::Task<WaterLeakageAverageComparisionReportModel>
AdvancedReportRepository::getWaterLeakageAverageComparisionReport(AdvancedReportService::ReportIds ids) {
  const auto service = advancedReportService;
  const http::Response response =
      co_await handled(service->getWaterLeakageAverageComparisionReportProvider(std::move(ids)));
  // Reads only the frame's response, no member, once the wait is over.
  co_return WaterLeakageAverageComparisionReportModel::fromJson(response.data);
}
