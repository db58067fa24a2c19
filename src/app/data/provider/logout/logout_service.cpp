/*
 * Signs the user out on the server with the login id from the preferences and the token from
 * secure storage. Both are read during the call, so make it before clearing the stored login.
 */
#include "app/data/provider/logout/logout_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "reactive/container.h"

LogoutService::LogoutService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> LogoutService::postLogoutProvider() {
  const auto storage = reactive::Container::instance().find<MySecureStorage>();
  // A missing token becomes "", and the request is still sent.
  const QString token = storage->read(QLatin1String(MySecureStorage::kAccessToken)).value_or(QString());
  const http::Json body{{"user_login_id", myPreferences->getInt(QStringLiteral("user_login_id"))},
                        {"login_token", token.toStdString()}};
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/logout"), body, getOptions());
}
