/*
 * Loads one alert with its chart for a page and shares a captured picture of that chart.
 * Initialisation starts the load detached, and the first entry of the reply is checked in steps
 * that end in error, empty or success. The alert is stored only in the last case, before the
 * status announces it.
 */
#include "app/controller/alert/load_full_notification_alert_controller.h"

#include <QPointer>

#include "app/core/controller/detached_task.h"
#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "app/data/repository/alert/alert_repository.h"
#include "helpers/chart_image_writer.h"
#include "helpers/share_files.h"

LoadFullNotificationAlertController::LoadFullNotificationAlertController(
    std::shared_ptr<AlertRepository> alertRepository, QVariantMap arguments)
    : alertRepository(std::move(alertRepository)), arguments(std::move(arguments)) {}

void LoadFullNotificationAlertController::onInit() { startDetached(loadChart()); }

QCoro::Task<> LoadFullNotificationAlertController::loadChart() {
  QPointer<LoadFullNotificationAlertController> self(this);
  const auto repository = alertRepository;
  status = LoadStatus::loading();
  isLoading = true;
  const qint64 id = arguments.value(QStringLiteral("notification_alert_id")).toLongLong();
  try {
    const auto answer = co_await repository->getUserAlertNotification(id);
    if (!self) co_return;
    // An empty reply and a null first entry both end up as null, so the next test covers the two
    // together.
    const auto first = answer.isEmpty() ? nullptr : answer.first();
    if (!first || !first->isChartData) {
      status = LoadStatus::error(QStringLiteral("Status Failed"));
    } else if (first->chartData.isEmpty() || !first->chartData.first()->status) {
      // An alert flagged with charts but without any payload shows nothing to draw.
      status = LoadStatus::empty();
    } else {
      alert = first;
      status = LoadStatus::success();
      isLoading = false;
    }
  } catch (const std::exception& failure) {
    if (self) status = LoadStatus::errorOf(failure);
  }
}

bool LoadFullNotificationAlertController::shareChartFile(const QByteArray& png, const QSize& screenSize) {
  if (png.isEmpty()) return false;
  try {
    // The share anchor starts at the top left corner; a 400 by 801 screen gives a 400 by 400
    // rectangle, as the halving drops the remainder.
    return shareFile(writeChartImage(png), QRect(0, 0, screenSize.width(), screenSize.height() / 2));
  } catch (const UserMessage& failure) {
    showPageSnackbar(QLatin1String(kFailedTitle), failure.message());
    return false;
  }
}
