/*
 * Fetches the annual and monthly power-usage filters and reports and turns each answer into a
 * typed model. The four operations take the same path: copy the service pointer, await the request
 * through `handled`, then build the model from the response. Nothing is stored here, so calling
 * twice sends two requests.
 */
#include "app/data/repository/location/annual_power_usage_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/provider/location/annual_power_usage_service.h"

// Each operation keeps its own reference to the service across the request and touches
// nothing of the repository after it: the repository may be gone by then.

AnnualPowerUsageRepository::AnnualPowerUsageRepository(std::shared_ptr<AnnualPowerUsageService> annualPowerUsageService)
    : annualPowerUsageService(std::move(annualPowerUsageService)) {}

QCoro::Task<AnnualPowerUsageFilterModel> AnnualPowerUsageRepository::getAnnualPowerUsageFilter() {
  const auto service = annualPowerUsageService;
  const http::Response response = co_await handled(service->getAnnualPowerUsageFilterProvider());
  co_return AnnualPowerUsageFilterModel::fromJson(response.data);
}

// The three arguments are plain qint64, so a swapped pair still compiles and only changes what is
// asked for. Keep them in the order the service call takes them.
QCoro::Task<AnnualPowerUsageModel> AnnualPowerUsageRepository::getAnnualPowerUsage(qint64 building, qint64 vltValueType,
                                                                                   qint64 year) {
  const auto service = annualPowerUsageService;
  const http::Response response = co_await handled(service->getAnnualPowerUsageProvider(building, vltValueType, year));
  co_return AnnualPowerUsageModel::fromJson(response.data);
}

QCoro::Task<MonthlyPowerUsageFilterModel> AnnualPowerUsageRepository::getMonthlyPowerUsageFilter() {
  const auto service = annualPowerUsageService;
  const http::Response response = co_await handled(service->getMonthlyPowerUsageFilterProvider());
  co_return MonthlyPowerUsageFilterModel::fromJson(response.data);
}

// Eight numbers of one type are passed on by position alone. For building 3 and first year 2024
// the call is getMonthlyPowerUsage(3, 0, 0, 0, 0, 0, 2024): five zeros hold the places from day to
// notificationAlertId, and year2 keeps its default.
QCoro::Task<MonthlyPowerUsageModel> AnnualPowerUsageRepository::getMonthlyPowerUsage(qint64 building, qint64 day,
                                                                                     qint64 deviceId, qint64 month1,
                                                                                     qint64 month2,
                                                                                     qint64 notificationAlertId,
                                                                                     qint64 year1, qint64 year2) {
  const auto service = annualPowerUsageService;
  const http::Response response = co_await handled(service->getMonthlyPowerUsageProvider(
      building, day, deviceId, month1, month2, notificationAlertId, year1, year2));
  co_return MonthlyPowerUsageModel::fromJson(response.data);
}
