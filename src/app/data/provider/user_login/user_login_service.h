#pragma once

#include <http/response.h>
#include <qcoro/qcorotask.h>

#include <memory>

#include "app/core/provider/base_provider.h"

class ApiClient;

// Reads the local users of the server from the server, with the bearer header.
class UserLoginService : public BaseService {
 public:
  UserLoginService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/user-login" on the stored host.
  QCoro::Task<http::Response> getUserLoginList();

  std::shared_ptr<ApiClient> apiClient;
};
