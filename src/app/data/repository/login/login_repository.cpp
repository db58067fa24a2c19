#include "app/data/repository/login/login_repository.h"

#include <http/transport_error.h>

#include "app/core/network/api_exceptions.h"
#include "app/core/user_message.h"
#include "app/data/provider/login/login_service.h"

LoginRepository::LoginRepository(std::shared_ptr<LoginService> loginService) : loginService(std::move(loginService)) {}

QCoro::Task<LoginModel> LoginRepository::postLogin() {
  const auto service = loginService;
  http::Response response;
  try {
    response = co_await service->postLoginProvider();
  } catch (const http::TransportError& error) {
    throw UserMessage(ApiExceptions::fromError(error).message());
  }
  const LoginModel status = LoginModel::fromJsonStatus(response.data);
  if (!status.status) co_return status;
  co_return LoginModel::fromJson(response.data);
}
