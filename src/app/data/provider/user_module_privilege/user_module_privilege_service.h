#pragma once

#include <http/response.h>
#include <qcoro/qcorotask.h>

#include <memory>

#include "app/core/provider/base_provider.h"

class ApiClient;

// Reads the module privileges of the server's users from the server, with the bearer header.
class UserModulePrivilegeService : public BaseService {
 public:
  UserModulePrivilegeService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/user-module-privilege" on the stored host.
  QCoro::Task<http::Response> getUserModulePrivilegeList();

  std::shared_ptr<ApiClient> apiClient;
};
