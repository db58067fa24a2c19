/*
 * Sends the report-notification requests through one shared ApiClient. The reads all pass through
 * getAt, which refreshes the base URL before each request; the delete does the same itself before
 * its POST. List and sync reads share a path, so the query alone tells the server which answer is
 * wanted, and a caller's query is forwarded unchanged.
 */
#include "app/data/provider/dashboard/dashboard_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/model/dashboard/user_notification_delete_model.h"

namespace {

const QString kOnDemandPath = QStringLiteral("/on-demand-user-notification");
const QString kUserNotificationPath = QStringLiteral("/user-notification");

// Turns a single id into a query, so ("user_notification_id", 42) becomes user_notification_id=42.
http::QueryParameters dashboardQuery(const char* key, qint64 value) {
  http::QueryParameters query;
  query.append({QLatin1String(key), QString::number(value)});
  return query;
}

}  // namespace

DashboardService::DashboardService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

// The order matters: the base URL has to be current before get receives the relative path. A new
// read that bypasses this helper must call updateBaseUrl itself.
QCoro::Task<http::Response> DashboardService::getAt(QString path, http::QueryParameters query) {
  apiClient->updateBaseUrl();
  return apiClient->get(std::move(path), getOptions(), std::move(query));
}

QCoro::Task<http::Response> DashboardService::getOnDemandUserNotificationListProvider(http::QueryParameters query) {
  return getAt(kOnDemandPath, std::move(query));
}

// This is the same request as the list call above; the caller has to put "sync_notification_id"
// into the query to get the sync answer.
QCoro::Task<http::Response> DashboardService::getOnDemandUserNotificationSyncProvider(http::QueryParameters query) {
  return getAt(kOnDemandPath, std::move(query));
}

QCoro::Task<http::Response> DashboardService::getUserNotificationListProvider(http::QueryParameters query) {
  return getAt(kUserNotificationPath, std::move(query));
}

QCoro::Task<http::Response> DashboardService::getUserNotificationProvider(qint64 userNotificationId) {
  return getAt(kUserNotificationPath, dashboardQuery("user_notification_id", userNotificationId));
}

QCoro::Task<http::Response> DashboardService::getUserNotificationSyncProvider(http::QueryParameters query) {
  return getAt(kUserNotificationPath, std::move(query));
}

// The path is the one used for reading, and the POST method sets the delete apart. Only the id is
// filled in here; the deletion flag comes from the model.
QCoro::Task<http::Response> DashboardService::deleteUserNotificationProvider(qint64 userNotificationId) {
  UserNotificationDeleteModel body;
  body.userNotificationId = userNotificationId;
  apiClient->updateBaseUrl();
  return apiClient->post(kUserNotificationPath, body.toJson(), getOptions());
}

QCoro::Task<http::Response> DashboardService::getLoadFullNotificationImageProvider(http::QueryParameters query) {
  return getAt(QStringLiteral("/load-full-notification-image"), std::move(query));
}

QCoro::Task<http::Response> DashboardService::getUserDashboardProvider(qint64 notificationUserId) {
  return getAt(QStringLiteral("/user-dashboard"), dashboardQuery("notification_user_id", notificationUserId));
}
