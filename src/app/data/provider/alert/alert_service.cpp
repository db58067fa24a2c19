/*
 * Sends the alert requests through one shared ApiClient. Listing, syncing and updating use the
 * same path and differ in method, query or body. The sync call alone leaves the base URL
 * untouched, so it goes wherever the client was last pointed.
 */
#include "app/data/provider/alert/alert_service.h"

#include <nlohmann/json.hpp>

#include "app/core/network/api_client.h"
#include "app/data/model/alert/user_alert_notification_update_model.h"

namespace {
const QString kPath = QStringLiteral("/user-alert-notification");
}  // namespace

AlertService::AlertService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences)
    : BaseService(std::move(myPreferences)), apiClient(std::move(apiClient)) {}

QCoro::Task<http::Response> AlertService::getUserAlertNotificationListProvider(http::QueryParameters query) {
  apiClient->updateBaseUrl();
  return apiClient->get(kPath, getOptions(), std::move(query));
}

// Adding updateBaseUrl here would send the sync to the currently chosen server instead of the one
// already in use.
QCoro::Task<http::Response> AlertService::getUserAlertNotificationSyncProvider(http::QueryParameters query) {
  return apiClient->get(kPath, getOptions(), std::move(query));
}

QCoro::Task<http::Response> AlertService::updateUserAlertNotificationProvider(qint64 id, bool isDeleted,
                                                                              bool isMultipleDelete,
                                                                              QList<qint64> ids) {
  UserAlertNotificationUpdateModel body;
  body.notificationAlertId = id;
  // Every update reports the alert as no longer unread, so a delete also marks it as read.
  body.isUnread = false;
  body.isDeleted = isDeleted;
  body.isMultipleDelete = isMultipleDelete;
  // Both id and ids go into the body model as given; nothing here checks them against
  // isMultipleDelete.
  body.multiNotificationAlertIds = std::move(ids);
  apiClient->updateBaseUrl();
  return apiClient->post(kPath, body.toJson(), getOptions());
}

QCoro::Task<http::Response> AlertService::getAlertAttachmentProvider(qint64 attachmentId) {
  apiClient->updateBaseUrl();
  http::QueryParameters query;
  query.append({QStringLiteral("attachment_id"), QString::number(attachmentId)});
  return apiClient->get(QStringLiteral("/alert-attachments"), getOptions(), std::move(query));
}
