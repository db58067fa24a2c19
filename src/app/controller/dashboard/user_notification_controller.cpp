/*
 * Maintains the report list of one page: it loads it, adds and deletes single reports, and brings
 * in the one a push message points to. The first load comes from the box and is followed by a
 * question to the server whether newer reports exist. Changes to the list are made after the
 * server's reply, and only while the controller still exists. Work on the message inbox goes on
 * without the controller, through objects held locally.
 */
#include "app/controller/dashboard/user_notification_controller.h"

#include <QPointer>
#include <algorithm>

#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "reactive/container.h"

namespace {

// Finds an entry by its text key and gives its value as text: a text value unchanged, an integer
// in digits, so 2 and "2" both come back as "2". A value of another kind gives "0", and a missing
// key an empty string.
QString messageDataText(const AppRemoteMessageModel& message, const char* key) {
  for (const auto& [k, v] : message.data)
    if (k.kind() == boxstore::Value::Kind::Text && k.toText() == QLatin1String(key))
      return v.kind() == boxstore::Value::Kind::Text ? v.toText() : QString::number(v.isInt() ? v.toInt() : 0);
  return {};
}

}  // namespace

UserNotificationController::UserNotificationController(std::shared_ptr<DashboardRepository> repository,
                                                       QVariantMap arguments)
    : repository(std::move(repository)),
      userNotificationModelBox(reactive::Container::instance().find<UserNotificationModelBox>()),
      arguments(std::move(arguments)) {}

void UserNotificationController::onInit() { startDetached(getUserNotificationList(true)); }

QCoro::Task<> UserNotificationController::getUserNotificationList(bool fromCache) {
  QPointer<UserNotificationController> self(this);
  const auto reports = repository;
  status = LoadStatus::loading();
  // A page opened without this argument asks with id 0.
  const qint64 notificationId = arguments.value(QStringLiteral("notification_id")).toLongLong();
  try {
    auto answer = co_await reports->getUserNotificationList(fromCache, notificationId);
    if (!self) co_return;
    if (answer.isEmpty()) {
      status = LoadStatus::empty();
      // The server has answered: nothing newer is left, so the sync mark goes too.
      if (!fromCache) isSyncing = false;
      co_return;
    }
    userNotificationList = std::move(answer);
    status = LoadStatus::success();
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
    // Returning here keeps a failed load from asking the sync question or clearing the sync mark.
    co_return;
  }
  if (fromCache) co_await getOnDemandUserNotificationSync(notificationId);
  else isSyncing = false;
}

QCoro::Task<> UserNotificationController::getOnDemandUserNotificationSync(qint64 notificationId) {
  QPointer<UserNotificationController> self(this);
  const auto reports = repository;
  try {
    const auto answer = co_await reports->getUserNotificationSync(
        notificationId, userNotificationModelBox->getLastUserNotificationId(notificationId));
    if (self) isSyncing = answer.sync;
  } catch (const std::exception&) {
  }
}

// Fetches the report by its id and leaves the status alone. The report is inserted without looking
// for an existing entry, so the id should be one not listed yet.
QCoro::Task<> UserNotificationController::addUserNotification(qint64 userNotificationId) {
  QPointer<UserNotificationController> self(this);
  const auto reports = repository;
  try {
    const Report report = co_await reports->getUserNotification(userNotificationId);
    if (self) userNotificationList.update([&](QList<Report>& list) { list.prepend(report); });
  } catch (const std::exception&) {
  }
}

QCoro::Task<> UserNotificationController::deleteUserNotification(qint64 userNotificationId, qint64 notificationId) {
  QPointer<UserNotificationController> self(this);
  const auto reports = repository;
  try {
    const auto answer = co_await reports->deleteUserNotification(userNotificationId, notificationId);
    if (!self) co_return;
    // The entry leaves the list only once the server has agreed, so a refusal or failure has
    // nothing to restore.
    if (answer.status)
      userNotificationList.update([&](QList<Report>& list) {
        list.removeIf([&](const Report& r) { return r->userNotificationId == userNotificationId; });
      });
    else showPageSnackbar(QString::fromLatin1(kFailedTitle), answer.message);
  } catch (const std::exception&) {
    // A transport failure shows nothing (a 401 has ended the session already).
  }
}

QCoro::Task<QList<UserNotificationController::Report>> UserNotificationController::letFocus() {
  QPointer<UserNotificationController> self(this);
  const auto reports = repository;
  const auto inbox = appRemoteMessageModelBox;
  QList<Report> result;
  std::shared_ptr<AppRemoteMessageModel> focused;
  // Focused messages of other types are passed over and keep their focus.
  for (const auto& message : inbox->getFocused())
    if (messageDataText(*message, "notification_type") == QLatin1String("2")) {
      focused = message;
      break;
    }
  if (!focused) co_return result;
  // The inbox's writes go through the alert flows' gate, which the alert repository holds; it
  // outlives this controller.
  const auto alerts = reactive::Container::instance().find<AlertRepository>();
  const qint64 id = messageDataText(*focused, "notification_id").toLongLong();
  // Not caught here: a failure reaches the awaiting caller, and the message keeps its focus
  // because that is cleared only further down.
  const Report report = co_await reports->getUserNotification(id);
  // With the controller gone only the list is skipped; the focus is still cleared and stored, and
  // the report still returned.
  if (self) {
    const auto& list = userNotificationList();
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const Report& r) { return r->userNotificationId == id; });
    if (!listed) {
      userNotificationList.update([&](QList<Report>& l) { l.prepend(report); });
      // The list now holds at least this report, so an earlier empty or error status no longer
      // applies.
      status = LoadStatus::success();
    }
  }
  result.append(report);
  // Cleared before the message is handed over, so that the stored record carries the cleared
  // focus.
  focused->isFocused = false;
  // Detached, so the caller gets the report without waiting for the write.
  startDetached(alerts->storeInboxMessage(focused));
  co_return result;
}
