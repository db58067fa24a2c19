/*
 * Loads the user's alert list and then asks whether the server has newer alerts. The second
 * request starts only after a non-empty list has been stored, and it runs detached, so its outcome
 * never alters the list's status.
 */
#include "app/controller/alert/user_alert_notification_list_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "app/data/repository/alert/alert_repository.h"

UserAlertNotificationListController::UserAlertNotificationListController(
    std::shared_ptr<AlertRepository> alertRepository)
    : alertRepository(std::move(alertRepository)) {}

void UserAlertNotificationListController::onInit() { startDetached(getUserAlertNotificationList()); }

QCoro::Task<> UserAlertNotificationListController::getUserAlertNotificationList() {
  QPointer<UserAlertNotificationListController> self(this);
  const auto repository = alertRepository;
  status = LoadStatus::loading();
  try {
    auto answer = co_await repository->getUserAlertNotificationList(true);
    if (!self) co_return;
    // An empty answer ends here: alerts keeps what it held and no sync question is sent.
    if (answer.isEmpty()) {
      status = LoadStatus::empty();
      co_return;
    }
    alerts = std::move(answer);
    status = LoadStatus::success();
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
    co_return;
  }
  startDetached(getUserAlertNotificationSync());
}

QCoro::Task<> UserAlertNotificationListController::getUserAlertNotificationSync() {
  QPointer<UserAlertNotificationListController> self(this);
  const auto repository = alertRepository;
  try {
    // The question is put relative to the last alert id in the local box, which is read at the
    // moment of sending.
    const auto answer =
        co_await repository->getUserAlertNotificationSync(userAlertNotificationModelBox->getLastNotificationAlertId());
    if (self) isSyncing = answer.sync;
  } catch (const std::exception&) {
    // The flag stays as it was.
  }
}
