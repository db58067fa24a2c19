#pragma once

#include <memory>

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "reactive/value.h"

class AnnualPowerUsageRepository;

// The chart of one device over two months, or over one day of them.
class DailyPowerUsageController : public BaseController {
  Q_OBJECT
 public:
  explicit DailyPowerUsageController(std::shared_ptr<AnnualPowerUsageRepository> repository);

  // Requests the chart (values of 0 are not sent). True when this answer carried a chart and
  // became monthlyPowerUsageModel; false otherwise, leaving the model as it was. A failed
  // request throws its message.
  QCoro::Task<bool> loadChart(qint64 building, qint64 day, qint64 deviceId, qint64 month1, qint64 month2,
                              qint64 notificationAlertId, qint64 year1, qint64 year2);
  // Writes the PNG to the one shared chart file and offers it through the share sheet.
  // Throws UserMessage when the file cannot be written.
  void shareChartFile(const QByteArray& png);

  std::shared_ptr<AnnualPowerUsageRepository> repository;
  reactive::Value<std::shared_ptr<MonthlyPowerUsageModel>> monthlyPowerUsageModel;
};
