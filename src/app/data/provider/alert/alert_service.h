#pragma once

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

#include <http/request_options.h>
#include <http/response.h>

#include "app/core/provider/base_provider.h"

class ApiClient;

// The alert calls; each sends the bearer header.
class AlertService : public BaseService {
 public:
  AlertService(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<MyPreferences> myPreferences);

  // GET "/user-alert-notification" at the currently chosen server.
  QCoro::Task<http::Response> getUserAlertNotificationListProvider(http::QueryParameters query);
  // GET "/user-alert-notification" at the server the client already points at.
  QCoro::Task<http::Response> getUserAlertNotificationSyncProvider(http::QueryParameters query);
  // POST "/user-alert-notification": read (isDeleted false) or delete one or several alerts.
  QCoro::Task<http::Response> updateUserAlertNotificationProvider(qint64 id, bool isDeleted, bool isMultipleDelete,
                                                                  QList<qint64> ids);
  // GET "/alert-attachments": one attachment with its content.
  QCoro::Task<http::Response> getAlertAttachmentProvider(qint64 attachmentId);

  std::shared_ptr<ApiClient> apiClient;
};
