/*
 * Posts the new password from the container's SetPasswordPostModel, which must be filled in before
 * the call because it is turned into JSON right away.
 */
#include "app/data/provider/set_password/set_password_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/model/set_password/set_password_post_model.h"
#include "reactive/container.h"

SetPasswordService::SetPasswordService(std::shared_ptr<ApiClient> apiClient) : apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> SetPasswordService::postSetPasswordProvider() {
  const auto model = reactive::Container::instance().find<SetPasswordPostModel>();
  apiClient->updateBaseUrl();
  // No options are passed, so no bearer header goes along.
  return apiClient->post(QStringLiteral("/set-new-password"), model->toJson());
}
