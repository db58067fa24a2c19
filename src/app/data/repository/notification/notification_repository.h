#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

#include <QString>

#include <http/json.h>

#include "app/core/repository/base_repository.h"
#include "app/data/model/notification/notification_response_model.h"

class NotificationService;

// Sends the notification preferences and the device's push token to the server. A transport
// error ends the session on 401 and is thrown as the user's message.
class NotificationRepository : public BaseRepository {
  Q_OBJECT
 public:
  explicit NotificationRepository(std::shared_ptr<NotificationService> notificationService);

  // {"user_login_id", "token", "login_token"}.
  QCoro::Task<NotificationResponseModel> sendToken(QString token);
  // All ten settings, read from the preferences when sent. One update is in flight at a time,
  // so the server gets them in the order the user made them and keeps the last.
  QCoro::Task<NotificationResponseModel> updateNotificationSettings();

  // The bodies as they are sent.
  http::Json tokenBody(const QString& token) const;
  http::Json settingsBody() const;

  std::shared_ptr<NotificationService> notificationService;

 signals:
  void settingsSent();

 private:
  QString accessToken() const;
  bool sendingSettings_ = false;
};
