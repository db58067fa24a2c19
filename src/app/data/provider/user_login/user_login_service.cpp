/*
 * Issues one GET through the shared client and returns the raw response, unparsed.
 */
#include "app/data/provider/user_login/user_login_service.h"

#include "app/core/network/api_client.h"

UserLoginService::UserLoginService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> UserLoginService::getUserLoginList() {
  // Comes before get() so the request goes to the stored host.
  apiClient->updateBaseUrl();
  return apiClient->get(QStringLiteral("/user-login"), getOptions());
}
