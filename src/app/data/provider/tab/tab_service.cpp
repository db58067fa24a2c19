/*
 * Posts the caller's tab body without refreshing the base URL, so the request goes wherever the
 * shared client points at that moment.
 */
#include "app/data/provider/tab/tab_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"

TabService::TabService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> TabService::updateReservationViewTabProvider(http::Json body) {
  return apiClient->post(QStringLiteral("/reservation-view-tab-group"), std::move(body), getOptions());
}
