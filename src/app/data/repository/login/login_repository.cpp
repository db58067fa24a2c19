/*
 * Signs in with one request and reads the answer in two steps, status first.
 */
#include "app/data/repository/login/login_repository.h"

#include "app/core/repository/user_message_call.h"
#include "app/data/provider/login/login_service.h"

LoginRepository::LoginRepository(std::shared_ptr<LoginService> loginService) : loginService(std::move(loginService)) {}

QCoro::Task<LoginModel> LoginRepository::postLogin() {
  const auto service = loginService;
  const http::Response response = co_await withUserMessage(service->postLoginProvider());
  const LoginModel status = LoginModel::fromJsonStatus(response.data);
  // On a false status the full parse is skipped, so a refusal need not carry the fields fromJson
  // reads.
  if (!status.status) co_return status;
  co_return LoginModel::fromJson(response.data);
}
