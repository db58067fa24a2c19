/*
 * Builds the annual and monthly power-usage requests and hands them to the shared client. Each
 * request method refreshes the client's base URL, then starts the call with the options from
 * BaseService, and returns the client's task as it is for the caller to await. Status codes and
 * response bodies are left to the caller.
 */
#include "app/data/provider/location/annual_power_usage_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"

AnnualPowerUsageService::AnnualPowerUsageService(std::shared_ptr<ApiClient> apiClient,
                                                 std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> AnnualPowerUsageService::getAnnualPowerUsageFilterProvider() {
  apiClient->updateBaseUrl();
  return apiClient->get(QStringLiteral("/annual-power-usage-filter"), getOptions());
}

QCoro::Task<http::Response> AnnualPowerUsageService::getAnnualPowerUsageProvider(qint64 building, qint64 vltValueType,
                                                                                 qint64 year) {
  // nlohmann turns a list of pairs that each begin with a string into an object: 5, 2 and 2024
  // give {"building":5,"vlt_value_type":2,"year":2024}. A 0 is sent too, unlike in the monthly
  // call.
  const http::Json body{{"building", building}, {"vlt_value_type", vltValueType}, {"year", year}};
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/annual-power-usage"), body, getOptions());
}

QCoro::Task<http::Response> AnnualPowerUsageService::getMonthlyPowerUsageFilterProvider() {
  apiClient->updateBaseUrl();
  return apiClient->get(QStringLiteral("/monthly-power-usage-filter"), getOptions());
}

QCoro::Task<http::Response> AnnualPowerUsageService::getMonthlyPowerUsageProvider(qint64 building, qint64 day,
                                                                                  qint64 deviceId, qint64 month1,
                                                                                  qint64 month2,
                                                                                  qint64 notificationAlertId,
                                                                                  qint64 year1, qint64 year2) {
  // Starts as an empty object so that eight zeros post {}; a default-constructed Json would be
  // null.
  http::Json body = http::Json::object();
  const std::pair<const char*, qint64> values[] = {
      {"building", building},  {"month1", month1}, {"year1", year1},
      {"month2", month2},      {"year2", year2},   {"notification_alert_id", notificationAlertId},
      {"device_id", deviceId}, {"day", day}};
  // 0 means "not given": building 5, month1 3 and year1 2024 with zeros elsewhere give a body of
  // just those three keys.
  for (const auto& [key, value] : values)
    if (value != 0) body[key] = value;
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/monthly-power-usage"), body, getOptions());
}
