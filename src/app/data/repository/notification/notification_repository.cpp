/*
 * Sends the push token and the notification settings, with request bodies built from preferences
 * and secure storage at the moment of sending. Settings updates queue behind a flag and the
 * settingsSent signal, while sendToken ignores that queue and may overlap an update.
 */
#include "app/data/repository/notification/notification_repository.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QScopeGuard>
#include <qcoro/qcorosignal.h>

#include "app/data/provider/notification/notification_service.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "helpers/time_functions.h"

NotificationRepository::NotificationRepository(std::shared_ptr<NotificationService> notificationService)
    : notificationService(std::move(notificationService)) {}

QString NotificationRepository::accessToken() const {
  // With no stored token this gives an empty string, so the bodies still carry the login_token
  // key.
  return mySecureStorage->read(QLatin1String(MySecureStorage::kAccessToken)).value_or(QString());
}

http::Json NotificationRepository::tokenBody(const QString& token) const {
  http::Json body = http::Json::object();
  body["user_login_id"] = myPreferences->getInt(QStringLiteral("user_login_id"));
  body["token"] = token.toStdString();
  body["login_token"] = accessToken().toStdString();
  return body;
}

http::Json NotificationRepository::settingsBody() const {
  const auto text = [this](const char* key, const char* fallback) {
    return myPreferences->getString(QLatin1String(key), QLatin1String(fallback)).toStdString();
  };
  const auto flag = [this](const char* key, bool fallback) {
    return myPreferences->getBool(QLatin1String(key), fallback);
  };
  http::Json body = http::Json::object();
  body["user_login_id"] = myPreferences->getInt(QStringLiteral("user_login_id"));
  body["login_token"] = accessToken().toStdString();
  body["fcm_token"] = text("fcm_token", "");
  body["isNotificationEnabled"] = flag("isNotificationEnabled", true);
  body["isNotificationMuted"] = flag("isNotificationMuted", false);
  body["isNotificationVibrate"] = flag("isNotificationVibrate", false);
  body["isNotificationMutedTime"] = flag("isNotificationMutedTime", false);
  // The fallback times describe a window across midnight, 11:00 PM to 8:00 AM, so the start may be
  // later in the day than the end.
  body["NotificationMutedTimeStart"] = text("NotificationMutedTimeStart", "11:00 PM");
  body["NotificationMutedTimeEnd"] = text("NotificationMutedTimeEnd", "8:00 AM");
  body["NotificationTimeZoneOffset"] = getUTCOffSetString().toStdString();
  return body;
}

QCoro::Task<NotificationResponseModel> NotificationRepository::sendToken(QString token) {
  const auto service = notificationService;
  const http::Response response = co_await handled(service->sendFCMToken(tokenBody(token)));
  co_return NotificationResponseModel::fromJson(response.data);
}

QCoro::Task<NotificationResponseModel> NotificationRepository::updateNotificationSettings() {
  QPointer<NotificationRepository> self(this);
  // A loop, because one signal can wake several waiters. If B and C wait for A and B resumes
  // first, B sets the flag again and C must go back to waiting.
  while (sendingSettings_) {
    co_await qCoro(this, &NotificationRepository::settingsSent);
    // Must precede the next loop test, which reads a member.
    if (!self) throw std::runtime_error("The session ended.");
  }
  sendingSettings_ = true;
  const auto service = notificationService;
  // Whatever the wait ends in, the next update may go; the repository may be gone by then.
  const auto done = qScopeGuard([self] {
    // Clear the flag before emitting: a waiter resumed during the emit would otherwise still see
    // it set and wait again.
    if (!self) return;
    self->sendingSettings_ = false;
    emit self->settingsSent();
  });
  const http::Response response = co_await handled(service->updateNotificationSettingsService(settingsBody()));
  co_return NotificationResponseModel::fromJson(response.data);
}
