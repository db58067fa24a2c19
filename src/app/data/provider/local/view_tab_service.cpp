/*
 * Fetches the menu sections and the menu pages with two independent GETs; each refreshes the base
 * URL itself, so they can be called in either order, and the response is handed back unparsed.
 */
#include "app/data/provider/local/view_tab_service.h"

#include "app/core/network/api_client.h"

ViewTabService::ViewTabService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> ViewTabService::getReservationViewTabContainerList() {
  apiClient->updateBaseUrl();
  return apiClient->get(QStringLiteral("/reservation-view-tab-container"), getOptions());
}

QCoro::Task<http::Response> ViewTabService::getReservationViewTabGroupList() {
  apiClient->updateBaseUrl();
  return apiClient->get(QStringLiteral("/reservation-view-tab-group"), getOptions());
}
