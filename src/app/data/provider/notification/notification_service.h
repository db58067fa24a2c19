#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/json.h>
#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The two notification calls; both carry the bearer header.
class NotificationService : public BaseService {
 public:
  NotificationService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // POST "/notification-settings-update".
  QCoro::Task<http::Response> updateNotificationSettingsService(http::Json body);
  // POST "/update-fcm-token".
  QCoro::Task<http::Response> sendFCMToken(http::Json body);

  std::shared_ptr<ApiClient> apiClient;
};
