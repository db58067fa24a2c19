#include "app/data/repository/logout/logout_repository.h"

#include "app/core/repository/user_message_call.h"
#include "app/data/provider/logout/logout_service.h"

LogoutRepository::LogoutRepository(std::shared_ptr<LogoutService> logoutService)
    : logoutService(std::move(logoutService)) {}

QCoro::Task<LogoutResponseModel> LogoutRepository::getLogout() {
  // Keeps the service for the whole call; repositories outlive their calls anyway.
  const auto service = logoutService;
  const http::Response response = co_await withUserMessage(service->postLogoutProvider());
  co_return LogoutResponseModel::fromJson(response.data);
}
