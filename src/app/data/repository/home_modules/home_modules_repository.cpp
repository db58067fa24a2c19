#include "app/data/repository/home_modules/home_modules_repository.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/provider/home_modules/home_module_service.h"

HomeModulesRepository::HomeModulesRepository(std::shared_ptr<HomeModuleService> homeModuleService)
    : homeModuleService(std::move(homeModuleService)) {}

QCoro::Task<QList<std::shared_ptr<HomeModulesListModel>>> HomeModulesRepository::getHomeModulesList() {
  // The service lives for the process; held here so the call never outlives it.
  const auto service = homeModuleService;
  const http::Response response = co_await handled(service->getHomeModuleList());
  co_return json_fields::readList<HomeModulesListModel>(response.data, "HomeModulesListModel");
}
