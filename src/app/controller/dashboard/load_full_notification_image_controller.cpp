#include "app/controller/dashboard/load_full_notification_image_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/data/repository/dashboard/dashboard_repository.h"

LoadFullNotificationImageController::LoadFullNotificationImageController(std::shared_ptr<DashboardRepository> repository,
                                                                         QVariantMap arguments)
    : repository(std::move(repository)), arguments(std::move(arguments)) {}

void LoadFullNotificationImageController::onInit() { startDetached(loadImage()); }

QCoro::Task<> LoadFullNotificationImageController::loadImage() {
  QPointer<LoadFullNotificationImageController> self(this);
  const auto reports = repository;
  status = LoadStatus::loading();
  const qint64 id = arguments.value(QStringLiteral("user_notification_id")).toLongLong();
  try {
    LoadFullNotificationImageModel image = co_await reports->getLoadFullNotificationImage(id);
    if (!self) co_return;
    if (!image.status) {
      status = LoadStatus::error(QStringLiteral("Status Failed"));
    } else if (image.image.isEmpty() && !image.isChartData) {
      status = LoadStatus::empty();
    } else {
      fullImage = std::move(image);
      status = LoadStatus::success();
    }
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
  }
}
