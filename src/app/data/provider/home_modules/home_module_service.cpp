/*
 * Fetches the home modules with one GET, refreshing the client's base URL first so that the
 * request goes to the stored host.
 */
#include "app/data/provider/home_modules/home_module_service.h"

#include "app/core/network/api_client.h"

HomeModuleService::HomeModuleService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> HomeModuleService::getHomeModuleList() {
  apiClient->updateBaseUrl();
  return apiClient->get(QStringLiteral("/home-modules"), getOptions());
}
