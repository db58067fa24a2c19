#include "app/controller/notification/notificaiton_controller.h"

#include <QLoggingCategory>
#include <QPointer>
#include <exception>

#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "platform/platform.h"

namespace {
Q_LOGGING_CATEGORY(lcNotifications, "veltrane.notifications")
}  // namespace

NotificationController::NotificationController(std::shared_ptr<AlertRepository> repository)
    : repository(std::move(repository)) {}

void NotificationController::onInit() {
  // Another flow writes the inbox (the finishing of a Sync the last run left unfinished, a
  // synchronisation, a Sync started before the screen was opened again): Sync is refused and
  // shown turning until it ends. A rewrite also hides the list, which is read again when the last
  // flow ends, never the part written so far.
  const AlertSyncProgress* progress = repository->syncProgress.get();
  connect(progress, &AlertSyncProgress::started, this, [this] {
    if (!ownSync_) showSyncUnderWay();
  });
  connect(progress, &AlertSyncProgress::ended, this, [this](const QString& failure) {
    if (!ownSync_ && !failure.isEmpty()) showPageSnackbar(QString::fromLatin1(kFailedTitle), failure);
  });
  connect(progress, &AlertSyncProgress::busyChanged, this, [this](bool busy) {
    if (ownSync_) return;
    if (busy) {
      isSyncing = true;
      return;
    }
    getNotifications();
    isSyncing = false;
  });
  if (progress->isUnderWay()) showSyncUnderWay();
  else getNotifications();
  if (progress->isBusy()) isSyncing = true;
}

void NotificationController::showSyncUnderWay() {
  isSyncing = true;
  // The old list goes at once: until the refill the tabs show their loading state, never the
  // messages the Sync is replacing.
  notifications_.clear();
  status = LoadStatus::loading();
  emit notificationsReset();
}

int NotificationController::messageType(const AppRemoteMessageModel& message) {
  return AppRemoteMessageModelBox::typeOf(message);
}

qint64 NotificationController::notificationId(const AppRemoteMessageModel& message) {
  return AppRemoteMessageModelBox::notificationIdOf(message);
}

void NotificationController::getNotifications() {
  status = LoadStatus::loading();
  notifications_ = appRemoteMessageModelBox->getList();
  emit notificationsReset();
  if (notifications_.isEmpty()) {
    status = LoadStatus::empty();
    return;
  }
  bool alertSeen = false;
  bool reportSeen = false;
  for (const Message& message : notifications_) {
    const int type = messageType(*message);
    if (type == 1 && !alertSeen) {
      alertSeen = true;
      if (selectedAlertId() == 0) selectedAlertId = notificationId(*message);
    } else if (type == 2 && !reportSeen) {
      reportSeen = true;
      if (selectedReportId() == 0) selectedReportId = notificationId(*message);
    }
    if (alertSeen && reportSeen) break;
  }
  status = LoadStatus::success();
}

QCoro::Task<QList<NotificationController::Alert>> NotificationController::getNotification(int type) {
  const qint64 id = type == 1 ? selectedAlertId() : type == 2 ? selectedReportId() : 0;
  if (id == 0) co_return {};
  const auto alerts = repository;
  co_return co_await alerts->getUserAlertNotification(id);
}

int NotificationController::readNotification(const QString& messageId) {
  isLoading = true;
  int type = 0;
  for (const Message& listed : notifications_) {
    if (listed->messageId != messageId) continue;
    // A copy: a write's listeners may load the list again.
    const Message message = listed;
    const qint64 id = notificationId(*message);
    // The flags change at once; the inbox takes them at the gate's turn (storeInboxMessage).
    if (!message->isViewed) {
      message->isViewed = true;
      startDetached(repository->storeInboxMessage(message));
      startDetached(readAlertNotification(id));
      emit messageChanged(messageId);
    }
    if (platform::isPhone()) {
      message->isFocused = true;
      startDetached(repository->storeInboxMessage(message));
    }
    type = messageType(*message);
    if (type == 1) selectedAlertId = id;
    if (type == 2) selectedReportId = id;
    break;
  }
  isLoading = false;
  return type;
}

QCoro::Task<QList<NotificationController::Alert>> NotificationController::letFocus() {
  QPointer<NotificationController> self(this);
  isLoading = true;
  const auto inbox = appRemoteMessageModelBox;
  const auto alerts = repository;
  const QList<Message> focused = inbox->getFocused();
  if (focused.isEmpty()) {
    isLoading = false;
    co_return {};
  }
  const Message message = focused.first();
  const qint64 id = notificationId(*message);
  if (!message->isViewed) {
    message->isViewed = true;
    startDetached(alerts->storeInboxMessage(message));
    startDetached(readAlertNotification(id));
  }
  QList<Alert> result;
  std::exception_ptr failure;
  try {
    const QList<Alert> found = co_await alerts->getUserAlertNotification(id);
    if (!found.isEmpty()) result.append(found.first());
  } catch (...) {
    failure = std::current_exception();
  }
  // The repository outlives the controller; a failed fetch keeps the focus for the next try.
  if (!failure) {
    message->isFocused = false;
    startDetached(alerts->storeInboxMessage(message));
  }
  if (self) isLoading = false;
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

void NotificationController::deleteNotification(const QString& messageId) {
  const auto removed = notifications_.removeIf([&](const Message& m) { return m->messageId == messageId; });
  startDetached(repository->deleteInboxMessages({messageId}));
  if (removed > 0) emit messagesRemoved({messageId});
}

void NotificationController::deleteNotifications(const QSet<QString>& messageIds) {
  if (messageIds.isEmpty()) return;
  notifications_.removeIf([&](const Message& m) { return messageIds.contains(m->messageId); });
  const QStringList removed(messageIds.begin(), messageIds.end());
  startDetached(repository->deleteInboxMessages(removed));
  emit messagesRemoved(removed);
}

QCoro::Task<> NotificationController::readAlertNotification(qint64 id) { return updateAlert(id, false, false, {}); }

QCoro::Task<> NotificationController::deleteAlertNotification(qint64 id) { return updateAlert(id, true, false, {}); }

QCoro::Task<> NotificationController::deleteAllAlertNotification(QList<qint64> ids) {
  return updateAlert(0, true, true, std::move(ids));
}

QCoro::Task<> NotificationController::updateAlert(qint64 id, bool isDeleted, bool isMultipleDelete, QList<qint64> ids) {
  const auto alerts = repository;
  try {
    const auto answer = co_await alerts->updateUserAlertNotification(id, isDeleted, isMultipleDelete, std::move(ids));
    // The snackbar belongs to the window, so it shows even when the screen has gone.
    if (!answer.status) showPageSnackbar(QString::fromLatin1(kFailedTitle), answer.message);
  } catch (const std::exception&) {
    // Dropped on purpose: the local change stays.
  }
}

QCoro::Task<> NotificationController::syncNotifications() {
  // One flow at a time over the boxes: a second would empty and refill them under the first.
  if (isSyncing() || repository->syncProgress->isBusy()) co_return;
  QPointer<NotificationController> self(this);
  // The repository outlives the controller; this frame touches the controller only through self.
  const auto alerts = repository;
  ownSync_ = true;
  showSyncUnderWay();
  try {
    // Not refused: no flow held the gate within this call, and a single write is waited for.
    co_await alerts->syncAllAlerts();
  } catch (const std::exception& failure) {
    qCWarning(lcNotifications) << "Sync failed:" << failure.what();
    if (!self) co_return;
    // The inbox as the failure left it: whole when the download failed.
    getNotifications();
    ownSync_ = false;
    isSyncing = repository->syncProgress->isBusy();
    showPageSnackbar(QString::fromLatin1(kFailedTitle), LoadStatus::errorOf(failure).message);
    co_return;
  }
  if (!self) co_return;
  getNotifications();
  ownSync_ = false;
  // A flow that came meanwhile holds the gate now.
  isSyncing = repository->syncProgress->isBusy();
}
