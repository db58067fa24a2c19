#include "app/data/repository/alert/alert_repository.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>

#include "app/data/boxes/alert_attachment_model_box.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/provider/alert/alert_service.h"
#include "app/data/shared/my_preferences.h"
#include "reactive/container.h"

namespace {

using Alert = AlertRepository::Alert;
using Json = nlohmann::ordered_json;

http::QueryParameters query(std::initializer_list<std::pair<const char*, qint64>> entries) {
  http::QueryParameters out;
  for (const auto& [key, value] : entries) out.append({QLatin1String(key), QString::number(value)});
  return out;
}

// The inbox copy of a synchronised alert.
std::shared_ptr<AppRemoteMessageModel> inboxMessageOf(const UserAlertNotificationListModel& alert) {
  auto message = std::make_shared<AppRemoteMessageModel>();
  message->title = alert.alertText;
  message->body = alert.alertContent;
  message->messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  message->isViewed = !alert.isUnread;
  message->isFocused = false;
  message->data = {
      {"user_id", QString::number(alert.userId)},
      {"notification_type", QString::number(alert.notificationType)},
      {"alert_source_id", alert.alertSourceId},
      {"created_time", alert.alertTimeStamp},
      {"notification_id", QString::number(alert.notificationAlertId)},
      {"device_name", alert.deviceName},
      {"device_type_name", alert.datapointType},
      {"notification_type_name", alert.measurementNotificationTypeName},
      {"notification_type_id", alert.measurementNotificationTypeId},
      {"interface_name", alert.interfaceName},
  };
  return message;
}

}  // namespace

AlertRepository::AlertRepository(std::shared_ptr<AlertService> alertService)
    : alertService(std::move(alertService)),
      alertAttachmentModelBox(reactive::Container::instance().find<AlertAttachmentModelBox>()) {}

QCoro::Task<> AlertRepository::getNotificationFromServer() {
  QPointer<AlertRepository> self(this);
  if (!myPreferences->getBool(QStringLiteral("host")) || !myPreferences->getBool(QStringLiteral("login"))) co_return;
  const auto inbox = appRemoteMessageModelBox;
  const QList<Alert> alerts = co_await getUserAlertNotificationList(false);
  if (!self) co_return;
  if (alerts.isEmpty()) {
    co_await inbox->updateCount();
    co_return;
  }
  // The inbox skips alerts the user's inbox already holds by their notification id.
  QList<std::shared_ptr<AppRemoteMessageModel>> messages;
  messages.reserve(alerts.size());
  for (const Alert& alert : alerts) messages.append(inboxMessageOf(*alert));
  co_await inbox->addAllData(std::move(messages));
}

QCoro::Task<QList<Alert>> AlertRepository::getUserAlertNotificationList(bool fromCache) {
  if (fromCache && userAlertNotificationModelBox->isNotEmpty()) co_return userAlertNotificationModelBox->getList();
  co_return co_await getUserAlertNotificationListFromServer();
}

QCoro::Task<QList<Alert>> AlertRepository::getUserAlertNotificationListFromServer() {
  QPointer<AlertRepository> self(this);
  const auto box = userAlertNotificationModelBox;
  QList<Alert> alerts = co_await fetchAlertsAbove(box->getLastNotificationAlertId());
  if (!self) co_return {};
  for (const Alert& alert : alerts) box->putData(alert);
  co_return alerts;
}

QCoro::Task<QList<Alert>> AlertRepository::downloadAllAlerts() { co_return co_await fetchAlertsAbove(0); }

QCoro::Task<> AlertRepository::replaceAllAlerts(QList<Alert> alerts) {
  const auto inbox = appRemoteMessageModelBox;
  const auto box = userAlertNotificationModelBox;
  co_await inbox->clearData();
  box->clearData();
  QList<std::shared_ptr<AppRemoteMessageModel>> messages;
  messages.reserve(alerts.size());
  for (const Alert& alert : alerts) {
    box->putData(alert);
    messages.append(inboxMessageOf(*alert));
  }
  co_await inbox->addAllData(std::move(messages));
}

QCoro::Task<QList<Alert>> AlertRepository::fetchAlertsAbove(qint64 lastId) {
  const auto service = alertService;
  // Built apart from the co_await: g++ 12 cannot keep a braced list inside one.
  http::QueryParameters parameters =
      query({{"notification_alert_id", 0}, {"sync_notification_alert_id", lastId}, {"per_page", 10000}});
  const http::Response response =
      co_await handled(service->getUserAlertNotificationListProvider(std::move(parameters)));
  constexpr const char* kReply = "user-alert-notification";
  const Json& body = json_fields::requireObject(response.data, kReply);
  const auto sync = body.find("sync");
  if (sync == body.end() || !sync->is_boolean()) throw FormatError(QStringLiteral("%1: \"sync\" must be true or false").arg(QLatin1String(kReply)));
  if (!sync->get<bool>()) co_return {};
  const auto data = body.find("data");
  if (data == body.end() || !data->is_array()) throw FormatError(QStringLiteral("%1: \"data\" must be a list").arg(QLatin1String(kReply)));
  // Read all before giving any: a reply that fails to read gives nothing to store.
  QList<Alert> alerts;
  alerts.reserve(qsizetype(data->size()));
  for (const Json& element : *data) alerts.append(std::make_shared<UserAlertNotificationListModel>(UserAlertNotificationListModel::fromJson(element)));
  co_return alerts;
}

QCoro::Task<QList<Alert>> AlertRepository::getUserAlertNotification(qint64 id) {
  QPointer<AlertRepository> self(this);
  const auto box = userAlertNotificationModelBox;
  QList<Alert> cached;
  for (const Alert& alert : box->getList())
    if (alert->notificationAlertId == id) cached.append(alert);
  if (!cached.isEmpty()) co_return cached;
  const auto service = alertService;
  http::QueryParameters parameters = query({{"notification_alert_id", id}});
  const http::Response response = co_await handled(service->getUserAlertNotificationSyncProvider(std::move(parameters)));
  if (!self) co_return {};
  constexpr const char* kReply = "user-alert-notification";
  const auto data = json_fields::requireObject(response.data, kReply).find("data");
  if (data == response.data.end() || !data->is_object())
    throw FormatError(QStringLiteral("%1: \"data\" must be an alert object").arg(QLatin1String(kReply)));
  auto alert = std::make_shared<UserAlertNotificationListModel>(UserAlertNotificationListModel::fromJson(*data));
  box->putData(alert);
  QList<Alert> one;
  one.append(alert);
  co_return one;
}

QCoro::Task<UserAlertNotificationSyncModel> AlertRepository::getUserAlertNotificationSync(qint64 id) {
  const auto service = alertService;
  http::QueryParameters parameters =
      query({{"notification_alert_id", 0}, {"sync_notification_alert_id", id}, {"per_page", 1000}});
  const http::Response response = co_await handled(service->getUserAlertNotificationSyncProvider(std::move(parameters)));
  co_return UserAlertNotificationSyncModel::fromJson(response.data);
}

QCoro::Task<UserAlertNotificationResponseModel> AlertRepository::updateUserAlertNotification(qint64 id, bool isDeleted,
                                                                                            bool isMultipleDelete,
                                                                                            QList<qint64> ids) {
  QPointer<AlertRepository> self(this);
  const auto service = alertService;
  const auto box = userAlertNotificationModelBox;
  const http::Response response = co_await handled(
      service->updateUserAlertNotificationProvider(id, isDeleted, isMultipleDelete, std::move(ids)));
  UserAlertNotificationResponseModel answer = UserAlertNotificationResponseModel::fromJson(response.data);
  // A read alert goes too, so its next opening asks the server again.
  if (self && answer.status && id != 0 && box->isExist(idKey(id))) box->deleteData(idKey(id));
  co_return answer;
}

QCoro::Task<AlertAttachmentsModel> AlertRepository::getAlertAttachments(qint64 attachmentId) {
  if (const auto stored = alertAttachmentModelBox->getData(idKey(attachmentId))) co_return *stored;
  co_return co_await getAlertAttachmentsFromServer(attachmentId);
}

QCoro::Task<AlertAttachmentsModel> AlertRepository::getAlertAttachmentsFromServer(qint64 attachmentId) {
  QPointer<AlertRepository> self(this);
  const auto service = alertService;
  const auto box = alertAttachmentModelBox;
  const http::Response response = co_await handled(service->getAlertAttachmentProvider(attachmentId));
  AlertAttachmentsModel attachment = AlertAttachmentsModel::fromJson(response.data);
  // One without content stays unstored, so a later opening asks again.
  if (self && !attachment.attachment.isEmpty()) box->putData(std::make_shared<AlertAttachmentsModel>(attachment));
  co_return attachment;
}
