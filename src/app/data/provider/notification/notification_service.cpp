/*
 * Posts notification settings and the push token as JSON bodies built by the caller. No key is
 * checked or added here, so the caller must supply the full shape the endpoint expects.
 */
#include "app/data/provider/notification/notification_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"

NotificationService::NotificationService(std::shared_ptr<ApiClient> apiClient,
                                         std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> NotificationService::updateNotificationSettingsService(http::Json body) {
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/notification-settings-update"), std::move(body), getOptions());
}

// Takes the body by value, so a caller that is done with it can move it in.
QCoro::Task<http::Response> NotificationService::sendFCMToken(http::Json body) {
  apiClient->updateBaseUrl();
  return apiClient->post(QStringLiteral("/update-fcm-token"), std::move(body), getOptions());
}
