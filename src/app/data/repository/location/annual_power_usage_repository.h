#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/repository/base_repository.h"
#include "app/data/model/location/annual_power_usage_filter_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/monthly_power_usage_filter_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"

class AnnualPowerUsageService;

// The power-usage filters and reports, always from the server. A status-false answer comes
// back as it is; a transport error as its user message (a 401 ends the session first); an
// answer of the wrong shape as FormatError.
class AnnualPowerUsageRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit AnnualPowerUsageRepository(std::shared_ptr<AnnualPowerUsageService> annualPowerUsageService);

  QCoro::Task<AnnualPowerUsageFilterModel> getAnnualPowerUsageFilter();
  QCoro::Task<AnnualPowerUsageModel> getAnnualPowerUsage(qint64 building, qint64 vltValueType, qint64 year);
  QCoro::Task<MonthlyPowerUsageFilterModel> getMonthlyPowerUsageFilter();
  // Values left at 0 are not sent.
  QCoro::Task<MonthlyPowerUsageModel> getMonthlyPowerUsage(qint64 building = 0, qint64 day = 0, qint64 deviceId = 0,
                                                           qint64 month1 = 0, qint64 month2 = 0,
                                                           qint64 notificationAlertId = 0, qint64 year1 = 0,
                                                           qint64 year2 = 0);

  std::shared_ptr<AnnualPowerUsageService> annualPowerUsageService;
};
