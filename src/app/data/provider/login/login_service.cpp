/*
 * Posts the sign-in form as it stands in the container's LoginPostModel at the moment of the call,
 * so the fields must be filled in before postLoginProvider() runs.
 */
#include "app/data/provider/login/login_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/model/login/login_post_model.h"
#include "reactive/container.h"

LoginService::LoginService(std::shared_ptr<ApiClient> apiClient) : apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> LoginService::postLoginProvider() {
  const auto model = reactive::Container::instance().find<LoginPostModel>();
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/login"), model->toJson());
}
