#include "app/data/repository/user_login/user_login_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/provider/user_login/user_login_service.h"

UserLoginRepository::UserLoginRepository(std::shared_ptr<UserLoginService> userLoginService)
    : userLoginService(std::move(userLoginService)) {}

QCoro::Task<QList<std::shared_ptr<UserLoginModel>>> UserLoginRepository::getUserLoginList() {
  // The service lives for the process; held here so the call never outlives it.
  const auto service = userLoginService;
  const http::Response response = co_await handled(service->getUserLoginList());
  co_return json_fields::readList<UserLoginModel>(response.data, "UserLoginModel");
}
