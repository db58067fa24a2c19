#include "app/controller/logout/logout_controller.h"

#include "app/data/repository/logout/logout_repository.h"

LogoutController::LogoutController(std::shared_ptr<LogoutRepository> logoutRepository)
    : logoutRepository(std::move(logoutRepository)) {}

QCoro::Task<LogoutResponseModel> LogoutController::makeLogoutFromServer() {
  // Touches no member after the call, so it needs no guard against deletion meanwhile.
  const auto repository = logoutRepository;
  co_return co_await repository->getLogout();
}
