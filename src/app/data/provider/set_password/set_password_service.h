#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/response.h>

class ApiClient;

// The password change. It names the login itself, so it carries no bearer header.
class SetPasswordService {
 public:
  explicit SetPasswordService(std::shared_ptr<ApiClient> apiClient);

  // POST "/set-new-password" with the SetPasswordPostModel registered in the container.
  QCoro::Task<http::Response> postSetPasswordProvider();

  std::shared_ptr<ApiClient> apiClient;
};
