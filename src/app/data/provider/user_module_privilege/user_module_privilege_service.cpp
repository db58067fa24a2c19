/*
 * Forwards one GET to the shared client; the reply's body is left for the caller to parse.
 */
#include "app/data/provider/user_module_privilege/user_module_privilege_service.h"

#include "app/core/network/api_client.h"

UserModulePrivilegeService::UserModulePrivilegeService(std::shared_ptr<ApiClient> apiClient,
                                                       std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> UserModulePrivilegeService::getUserModulePrivilegeList() {
  apiClient->updateBaseUrl();
  // Not a coroutine: the client's task is returned as it is, so no frame here needs keeping.
  return apiClient->get(QStringLiteral("/user-module-privilege"), getOptions());
}
