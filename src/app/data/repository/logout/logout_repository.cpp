#include "app/data/repository/logout/logout_repository.h"

#include <http/transport_error.h>

#include "app/core/network/api_exceptions.h"
#include "app/core/user_message.h"
#include "app/data/provider/logout/logout_service.h"

LogoutRepository::LogoutRepository(std::shared_ptr<LogoutService> logoutService)
    : logoutService(std::move(logoutService)) {}

QCoro::Task<LogoutResponseModel> LogoutRepository::getLogout() {
  // Keeps the service for the whole call; repositories outlive their calls anyway.
  const auto service = logoutService;
  http::Response response;
  try {
    response = co_await service->postLogoutProvider();
  } catch (const http::TransportError& error) {
    throw UserMessage(ApiExceptions::fromError(error).message());
  }
  co_return LogoutResponseModel::fromJson(response.data);
}
