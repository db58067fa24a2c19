#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The four power-usage calls, each at the chosen server with the bearer header.
class AnnualPowerUsageService : public BaseService {
 public:
  AnnualPowerUsageService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/annual-power-usage-filter".
  QCoro::Task<http::Response> getAnnualPowerUsageFilterProvider();
  // POST "/annual-power-usage" with all three values.
  QCoro::Task<http::Response> getAnnualPowerUsageProvider(qint64 building, qint64 vltValueType, qint64 year);
  // GET "/monthly-power-usage-filter".
  QCoro::Task<http::Response> getMonthlyPowerUsageFilterProvider();
  // POST "/monthly-power-usage" with each value that is not 0.
  QCoro::Task<http::Response> getMonthlyPowerUsageProvider(qint64 building, qint64 day, qint64 deviceId, qint64 month1,
                                                           qint64 month2, qint64 notificationAlertId, qint64 year1,
                                                           qint64 year2);

  std::shared_ptr<ApiClient> apiClient;
};
