/*
 * Posts the two water-leakage requests. Each body is built from the stored user id and a
 * fixed-size array of ids, where the position of an id decides its JSON key through the tables
 * below. The methods are plain functions that hand back the client's task, so the body is built
 * and the base URL updated at the call, not when the task is awaited.
 */
#include "app/data/provider/advanced_reporting/advanced_report_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/shared/my_preferences.h"

namespace {

// Same order and length as OptionIds, since ids[i] is sent under the key at index i.
constexpr std::array<const char*, 6> kSelectedKeys = {"selected_vlt_value_type", "selected_company",
                                                      "selected_building",       "selected_building_tower",
                                                      "selected_building_floor", "selected_building_office"};
// Paired by index with ReportIds in the same way, with the data point's id last.
constexpr std::array<const char*, 7> kReportKeys = {"vlt_value_type", "company",         "building", "building_tower",
                                                    "building_floor", "building_office", "device_id"};

}  // namespace

AdvancedReportService::AdvancedReportService(std::shared_ptr<ApiClient> apiClient,
                                             std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> AdvancedReportService::getWaterLeakageOptionsProvider(QString filterType, OptionIds ids) {
  nlohmann::ordered_json body{{"user_id", myPreferences->getInt(QStringLiteral("user_id"))}};
  // With ids {"1", "5", "0", "0", "0", "0"} the body gains only "selected_vlt_value_type": "1" and
  // "selected_company": "5". An empty id differs from "0", so it is sent as "".
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] != u"0") body[kSelectedKeys[i]] = ids[i].toStdString();
  if (!filterType.isEmpty()) body["filter_type"] = filterType.toStdString();
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/water-leakage-options"), std::move(body), getOptions());
}

QCoro::Task<http::Response> AdvancedReportService::getWaterLeakageAverageComparisionReportProvider(ReportIds ids) {
  nlohmann::ordered_json body{{"user_id", myPreferences->getInt(QStringLiteral("user_id"))}};
  for (std::size_t i = 0; i < ids.size(); ++i) body[kReportKeys[i]] = ids[i].toStdString();
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/water-leakage-average-comparision-report"), std::move(body), getOptions());
}
