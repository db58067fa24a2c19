/*
 * Fetches chart models through the repository, publishing those that can be drawn, and passes a
 * finished PNG on to the platform's share sheet.
 */
#include "app/controller/location/monthly_power_usage/daily_power_usage_controller.h"

#include <QPointer>

#include "app/data/repository/location/annual_power_usage_repository.h"
#include "helpers/chart_image_writer.h"
#include "platform/share_sheet.h"
#include "reactive/container.h"

DailyPowerUsageController::DailyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository)
    : repository(std::move(repository)) {}

QCoro::Task<bool> DailyPowerUsageController::loadChart(qint64 building, qint64 day, qint64 deviceId, qint64 month1,
                                                       qint64 month2, qint64 notificationAlertId, qint64 year1,
                                                       qint64 year2) {
  // The controller may be deleted during the wait, so self is checked before any member is
  // touched, and source keeps the repository alive until the answer arrives.
  QPointer<DailyPowerUsageController> self(this);
  const auto source = repository;
  auto model = std::make_shared<MonthlyPowerUsageModel>(co_await source->getMonthlyPowerUsage(
      building, day, deviceId, month1, month2, notificationAlertId, year1, year2));
  if (!self) co_return false;
  const bool usable =
      model->status && model->isChartData && !model->chartData.isEmpty() && !model->chartSampleData.isEmpty();
  if (usable) monthlyPowerUsageModel = model;
  co_return usable;
}

void DailyPowerUsageController::shareChartFile(const QByteArray& png) {
  const QString path = writeChartImage(png);
  // Without a registered share sheet the file is still written, but nothing is offered.
  if (const auto sheet = reactive::Container::instance().findIfRegistered<platform::ShareSheet>())
    sheet->shareFiles({path});
}
