/*
 * Fetches the privilege list with one service call and turns the answer into shared records,
 * keeping nothing between calls.
 */
#include "app/data/repository/user_module_privilege/user_module_privilege_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/provider/user_module_privilege/user_module_privilege_service.h"

UserModulePrivilegeRepository::UserModulePrivilegeRepository(
    std::shared_ptr<UserModulePrivilegeService> userModulePrivilegeService)
    : userModulePrivilegeService(std::move(userModulePrivilegeService)) {}

QCoro::Task<QList<std::shared_ptr<UserModulePrivilegeModel>>>
UserModulePrivilegeRepository::getUserModulePrivilegeList() {
  // The service lives for the process; held here so the call never outlives it.
  const auto service = userModulePrivilegeService;
  // handled() covers the request alone: the list is read after it returns, so a FormatError from
  // readList goes straight to the caller.
  const http::Response response = co_await handled(service->getUserModulePrivilegeList());
  co_return json_fields::readList<UserModulePrivilegeModel>(response.data, "UserModulePrivilegeModel");
}
