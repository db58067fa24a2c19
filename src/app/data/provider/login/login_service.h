#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/response.h>

class ApiClient;

// The sign-in. It names the user itself, so it carries no bearer header.
class LoginService {
 public:
  explicit LoginService(std::shared_ptr<ApiClient> apiClient);

  // POST "/login" with the LoginPostModel registered in the container.
  QCoro::Task<http::Response> postLoginProvider();

  std::shared_ptr<ApiClient> apiClient;
};
