/*
 * Requests a report for one subscription as soon as its page opens and passes the result on. A
 * usable report is published to the page first; then its id goes to the report list's controller,
 * which fetches and inserts it, and the report itself updates the header box. A refused, empty or
 * failed reply changes nothing but the status.
 */
#include "app/controller/dashboard/user_dashboard_controller.h"

#include <QPointer>

#include "app/controller/dashboard/user_notification_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "reactive/container.h"

UserDashboardController::UserDashboardController(std::shared_ptr<DashboardRepository> repository, QVariantMap arguments)
    : repository(std::move(repository)),
      userNotificationController(reactive::Container::instance().find<UserNotificationController>()),
      arguments(std::move(arguments)) {}

void UserDashboardController::onInit() { startDetached(loadImage()); }

QCoro::Task<> UserDashboardController::loadImage() {
  QPointer<UserDashboardController> self(this);
  const auto reports = repository;
  status = LoadStatus::loading();
  const qint64 id = arguments.value(QStringLiteral("notification_user_id")).toLongLong();
  try {
    UserDashboardModel report = co_await reports->getUserDashboard(id);
    if (!self) co_return;
    if (!report.status) {
      status = LoadStatus::error(QStringLiteral("Status Failed"));
    } else if (report.image.isEmpty()) {
      status = LoadStatus::empty();
    } else {
      // Copied, not moved, because the report is read again for the list and the header below.
      userDashboard = report;
      status = LoadStatus::success();
      // Detached: the header update does not wait for the list's own request, and a failure there
      // cannot turn this success into an error.
      startDetached(userNotificationController->addUserNotification(report.userNotificationId));
      onDemandUserNotificationListModelBox->updateLastData(report);
    }
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
  }
}
