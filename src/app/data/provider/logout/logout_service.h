#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The server sign-out.
class LogoutService : public BaseService {
 public:
  LogoutService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // POST "/logout" with the stored login id and token, and the bearer header.
  QCoro::Task<http::Response> postLogoutProvider();

  std::shared_ptr<ApiClient> apiClient;
};
