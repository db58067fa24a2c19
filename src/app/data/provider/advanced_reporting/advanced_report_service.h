#pragma once

#include <array>
#include <memory>
#include <qcoro/qcorotask.h>

#include <QString>
#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The water-leakage calls; each re-applies the base URL and posts a JSON body with the bearer
// header. Both bodies start with the stored "user_id" (0 when none).
class AdvancedReportService : public BaseService {
 public:
  // The ids of the selections from value type to office, "0" for none.
  using OptionIds = std::array<QString, 6>;
  // The same and the data point's.
  using ReportIds = std::array<QString, 7>;

  AdvancedReportService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // POST "/water-leakage-options": each "selected_..." id unless it is "0", "filter_type" unless "".
  QCoro::Task<http::Response> getWaterLeakageOptionsProvider(QString filterType, OptionIds ids);
  // POST "/water-leakage-average-comparision-report": every id, always.
  QCoro::Task<http::Response> getWaterLeakageAverageComparisionReportProvider(ReportIds ids);

  std::shared_ptr<ApiClient> apiClient;
};
