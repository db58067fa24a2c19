#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <http/request_options.h>
#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The report-notification calls; each re-applies the base URL and sends the bearer header.
class DashboardService : public BaseService {
 public:
  DashboardService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/on-demand-user-notification": the headers of a type, or (with "sync_notification_id") the sync answer.
  QCoro::Task<http::Response> getOnDemandUserNotificationListProvider(http::QueryParameters query);
  QCoro::Task<http::Response> getOnDemandUserNotificationSyncProvider(http::QueryParameters query);
  // GET "/user-notification": the reports of a header, one report, or the sync answer.
  QCoro::Task<http::Response> getUserNotificationListProvider(http::QueryParameters query);
  QCoro::Task<http::Response> getUserNotificationProvider(qint64 userNotificationId);
  QCoro::Task<http::Response> getUserNotificationSyncProvider(http::QueryParameters query);
  // POST "/user-notification" {"user_notification_id": id, "is_deleted": 1}.
  QCoro::Task<http::Response> deleteUserNotificationProvider(qint64 userNotificationId);
  // GET "/load-full-notification-image".
  QCoro::Task<http::Response> getLoadFullNotificationImageProvider(http::QueryParameters query);
  // GET "/user-dashboard": the server produces a fresh report for the subscription.
  QCoro::Task<http::Response> getUserDashboardProvider(qint64 notificationUserId);

  std::shared_ptr<ApiClient> apiClient;

 private:
  QCoro::Task<http::Response> getAt(QString path, http::QueryParameters query);
};
