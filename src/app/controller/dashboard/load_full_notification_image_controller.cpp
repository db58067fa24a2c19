/*
 * Fetches one stored report for a full-screen page and shares either its captioned picture or a
 * captured chart as a file. Opening the page starts a detached load whose outcome is published
 * through the status. Sharing does not depend on that load: it takes a record from the caller and
 * fetches the picture for it again. Each coroutine holds the repository itself and watches the
 * controller through a QPointer, since the page may close while a reply is pending.
 */
#include "app/controller/dashboard/load_full_notification_image_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "helpers/chart_image_writer.h"
#include "helpers/share_files.h"

LoadFullNotificationImageController::LoadFullNotificationImageController(
    std::shared_ptr<DashboardRepository> repository, QVariantMap arguments)
    : repository(std::move(repository)), arguments(std::move(arguments)) {}

void LoadFullNotificationImageController::onInit() { startDetached(loadImage()); }

QCoro::Task<> LoadFullNotificationImageController::loadImage() {
  QPointer<LoadFullNotificationImageController> self(this);
  const auto reports = repository;
  status = LoadStatus::loading();
  // A missing or non-numeric argument becomes id 0, and the request is still sent.
  const qint64 id = arguments.value(QStringLiteral("user_notification_id")).toLongLong();
  try {
    LoadFullNotificationImageModel image = co_await reports->getLoadFullNotificationImage(id);
    if (!self) co_return;
    if (!image.status) {
      status = LoadStatus::error(QStringLiteral("Status Failed"));
    } else if (image.image.isEmpty() && !image.isChartData) {
      // Chart data counts as content, so only a record with neither a picture nor chart data ends
      // here.
      status = LoadStatus::empty();
    } else {
      // Set before the status, so that code reacting to success already finds the record in place.
      fullImage = std::move(image);
      status = LoadStatus::success();
    }
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
  }
}

QCoro::Task<bool> LoadFullNotificationImageController::shareFiles(LoadFullNotificationImageModel model, QRect anchor) {
  QPointer<LoadFullNotificationImageController> self(this);
  const auto reports = repository;
  try {
    const LoadFullNotificationImageModel stored =
        co_await reports->getLoadFullNotificationImage(model.userNotificationId);
    if (!self) co_return false;
    const QString caption =
        model.type + QStringLiteral(" : ") + model.typeName + QStringLiteral(" : ") + model.notificationName;
    // The worker holds its own copies of the texts; nothing of the page is touched after it
    // unless the page is still there.
    const QString path = co_await prepareCaptionedImageLater(stored.image, caption);
    // When the page has gone during the drawing, the finished file is not shared.
    if (!self) co_return false;
    co_return shareFile(path, anchor);
  } catch (const std::exception& failure) {
    // Abandoned at the failing step; the user is told why.
    if (self) showPageSnackbar(QLatin1String(kFailedTitle), LoadStatus::errorOf(failure).message);
  }
  co_return false;
}

bool LoadFullNotificationImageController::shareChartFile(const QByteArray& png, const QSize& screenSize) {
  if (png.isEmpty()) return false;
  try {
    // The anchor is in whole screen sizes: a screen of 1000 by 800 gives a rectangle of 2000 by
    // 800 at the origin.
    return shareFile(writeChartImage(png), QRect(0, 0, 2 * screenSize.width(), screenSize.height()));
  } catch (const UserMessage& failure) {
    // Only a UserMessage is shown and turned into false; another exception goes on to the caller.
    showPageSnackbar(QLatin1String(kFailedTitle), failure.message());
    return false;
  }
}
